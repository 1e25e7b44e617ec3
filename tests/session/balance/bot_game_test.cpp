// Bots playing levels through the real board, modifiers and score rules on a headless engine.
#include "session/balance/bot_game.h"
#include "session/balance/bot_profile.h"
#include "session/score_rules.h"

#include <gtest/gtest.h>

namespace {

using session::balance::BotProfiles;
using session::balance::BotTable;

// A plain board without swaps or turns; tests that need those set them on the returned item.
session::LevelItem Level(int filas, int columnas) {
    session::LevelItem item;
    item.filas = filas;
    item.columnas = columnas;
    item.puntos1Estrella = 600;
    item.puntos2Estrella = 900;
    item.puntos3Estrella = 1200;
    item.MinTiempo = 15;
    item.MaxTiempo = 60;
    item.puntosTiempo = 300;
    return item;
}

// One table serves all the games of a test, so each Play must start clean whatever the game before
// it left behind.
class BotGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        table = BotTable::Create("gemelas", &error);
        ASSERT_TRUE(table) << error;
    }
    std::unique_ptr<BotTable> table;
};

TEST_F(BotGameTest, APerfectMemoryNeedsFewMovesAndTheScoreFollowsTheRules) {
    const auto item = Level(4, 3);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const auto r = table->Play(item, BotProfiles()[0], seed);
        ASSERT_TRUE(r.finished) << r.error;
        // Six pairs: every move finds a pair or shows new cards, so at most 2 x 6 - 1 moves.
        EXPECT_GE(r.movimientos, 6);
        EXPECT_LE(r.movimientos, 11);
        EXPECT_GE(r.puntos, 600);
        // The bonus and the stars are worked out again with the game's own score rules from the
        // reported seconds, so tuning those rules does not break this test.
        EXPECT_EQ(r.bonusTiempo, session::BonusTiempo(item, r.segundos));
        EXPECT_EQ(r.puntajeFinal, r.puntos + r.bonusTiempo);
        // Stars are given for the final score, with the time bonus included, not for the points
        // alone.
        EXPECT_EQ(r.estrellas, session::Estrellas(item, r.puntajeFinal));
        // A mismatch is shown for a second and each card takes a thought.
        EXPECT_GT(r.segundos, 0.3f * 2 * static_cast<float>(r.movimientos));
    }
}

TEST_F(BotGameTest, TheSameSeedPlaysTheSameGame) {
    auto item = Level(6, 6);
    // Swaps and turns are both on, so the modifiers have to repeat with the seed as well as the
    // deal and the bot's choices.
    item.SwapTiempo = 5;
    item.SwapCantidad = 3;
    item.RotGrados = 180;
    item.RotSegundos = 12;
    for (const auto& bot : BotProfiles()) {
        const auto a = table->Play(item, bot, 42), b = table->Play(item, bot, 42);
        ASSERT_TRUE(a.finished) << bot.name << ": " << a.error;
        EXPECT_EQ(a.movimientos, b.movimientos) << bot.name;
        EXPECT_EQ(a.puntos, b.puntos) << bot.name;
        EXPECT_FLOAT_EQ(a.segundos, b.segundos) << bot.name;
    }
}

TEST_F(BotGameTest, WorseMemoriesNeedMoreMovesOnABigBoard) {
    const auto item = Level(8, 8);
    double moves[3] = {};
    // Relies on BotProfiles listing the bots from the best memory to the worst; a new order there
    // breaks the comparisons below.
    for (std::size_t b = 0; b < 3; ++b)
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            const auto r = table->Play(item, BotProfiles()[b], seed);
            ASSERT_TRUE(r.finished) << r.error;
            // Each bot plays the same eight seeds, and the sums are compared because a single game
            // could go either way by luck.
            moves[b] += r.movimientos;
        }
    EXPECT_LT(moves[0], moves[1]);
    EXPECT_LT(moves[1], moves[2]);
}

TEST_F(BotGameTest, ABoardThatCannotBeCompletedIsReported) {
    const auto r = table->Play(Level(3, 3), BotProfiles()[0], 1);  // nine cards: one has no partner
    // Play reports failure in its result, with finished false and a reason in error.
    EXPECT_FALSE(r.finished);
    EXPECT_NE(r.error.find("not finished"), std::string::npos) << r.error;
    session::LevelItem tooBig = Level(9, 9);
    const auto big = table->Play(tooBig, BotProfiles()[0], 1);
    EXPECT_FALSE(big.finished);
    // Only some reason is required here, since 81 cards are an odd number as well as a large
    // board.
    EXPECT_FALSE(big.error.empty());
}

}  // namespace
