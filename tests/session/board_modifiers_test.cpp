// The periodic board turn and card swaps, stepped once per frame as a controller does.
#include "session/board_modifiers.h"

#include "tests/board/board_fixture.h"

namespace {

using board_test::Rows;

class BoardModifiersTest : public board_test::BoardTest {
protected:
    // Deals 4 rows of 3 cards in which each code from 0 to 5 occurs twice. With 3 columns,
    // cardBoard(2, 3) is the upper-right corner.
    board::TableroFichas& Board() { return Dealt(Rows({{0, 1, 2}, {3, 4, 5}, {0, 1, 2}, {3, 4, 5}})); }
    /// Frames for `seconds`, stepping the modifiers after each frame's updates.
    void Play(board::TableroFichas& t, double seconds) {
        const double until = Now() + seconds;
        // The 1e-9 absorbs rounding in the summed frame times, which could otherwise leave the
        // clock just short of the end and add a whole frame.
        while (Now() + 1e-9 < until) {
            engine->Frame();
            mods.Step(engine->time().deltaTime, t);
        }
    }
    session::BoardModifiers mods;
};

TEST_F(BoardModifiersTest, SetupStartsTheTimersThatAreOn) {
    session::LevelItem item;
    item.RotGrados = 90;
    item.RotSegundos = 12;
    item.SwapCantidad = 2;
    item.SwapTiempo = 7;
    mods.Setup(item);
    EXPECT_FLOAT_EQ(mods._rotarTiempo, 12);
    EXPECT_FLOAT_EQ(mods._swapTiempo, 7);
    // A second Setup replaces the running 12 and 7 instead of keeping them; an interval of -1 and
    // one of 0 both leave the timer at 0.
    item.RotSegundos = -1;
    item.SwapTiempo = 0;
    mods.Setup(item);
    EXPECT_FLOAT_EQ(mods._rotarTiempo, 0);
    EXPECT_FLOAT_EQ(mods._swapTiempo, 0);
}

TEST_F(BoardModifiersTest, AHalfTurnEveryTwentySecondsTakesTwoSecondsThenTheCardsTurn) {
    auto& t = Board();
    session::LevelItem item;
    item.RotGrados = 180;
    item.RotSegundos = 20;
    mods.Setup(item);
    const engine::Vec2 centre = t.centro();
    const engine::Vec3 cornerBefore = t.cardBoard(2, 3)->node().position();
    const double start = Now();

    Play(t, 19.9);
    EXPECT_FALSE(mods._isMoving);
    while (!mods._isMoving) Play(t, 1.0 / 30);
    const double began = Now();
    EXPECT_NEAR(began - start, 20, 0.05);
    Play(t, 1.0);
    // Half a turn in 2 s is 90 degrees a second, so one frame of 1/30 s is 3 degrees and the 3.1
    // allows for one frame either way.
    EXPECT_NEAR(t.node().localRotation(), 90, 3.1);
    while (mods._isMoving) Play(t, 1.0 / 30);
    EXPECT_NEAR(Now() - began, 2, 0.05);  // the board has turned; the cards start their own half turn
    EXPECT_FALSE(mods._isMoving);
    EXPECT_NEAR(t.node().localRotation(), 180, 1e-3);
    EXPECT_TRUE(t.isMoving);
    EXPECT_NEAR(t.cardBoard(0, 0)->rotarGrados(), 180, 1e-3);
    // Turned about the board's centre: the lower-left card stands where the upper-right was.
    const engine::Vec3 lowerLeft = t.cardBoard(0, 0)->node().position();
    EXPECT_NEAR(lowerLeft.x, cornerBefore.x, 1e-3);
    EXPECT_NEAR(lowerLeft.y, cornerBefore.y, 1e-3);
    EXPECT_NEAR(t.centro().x, centre.x, 1e-6);
    Play(t, 1.1);
    EXPECT_FALSE(t.isMoving);
    for (const board::MemoryCard* card : t.Cards()) EXPECT_NEAR(card->node().localRotation(), 180, 1e-3);
    // The next turn comes 20 s after the first began.
    Play(t, began + 19.9 - Now());
    EXPECT_FALSE(mods._isMoving);
    Play(t, 0.1);
    EXPECT_TRUE(mods._isMoving);
}

TEST_F(BoardModifiersTest, WithoutASwapIntervalSwapsFollowOneAnother) {
    auto& t = Board();
    session::LevelItem item;
    item.SwapCantidad = 3;
    item.SwapTiempo = 0;
    mods.Setup(item);
    int swaps = 0;
    float lastSwapTime = 2;  // above any running swap's time
    const double until = Now() + 3.5;
    while (Now() < until) {
        engine->Frame();
        mods.Step(engine->time().deltaTime, t);
        // The time rises within a swap, so a value below the last one marks a new swap, even if it
        // follows without an idle frame between. When no cards are swapping, the 2 set below makes
        // the next swap count as well.
        if (t.swap().swapCantidadCartas() > 0 && t.swap().swapTime() < lastSwapTime) ++swaps;
        lastSwapTime = t.swap().swapCantidadCartas() > 0 ? t.swap().swapTime() : 2;
    }
    EXPECT_EQ(swaps, 4);  // at 0, about 1.03, 2.07 and 3.1 s
}

TEST_F(BoardModifiersTest, TheSwapTimerStandsStillWhileAnythingMoves) {
    auto& t = Board();
    session::LevelItem item;
    item.SwapCantidad = 2;
    item.SwapTiempo = 5;
    mods.Setup(item);
    Play(t, 1.0);
    const float left = mods._swapTiempo;
    EXPECT_NEAR(left, 4.0f, 0.05f);
    t.RotarFichas(90);
    Play(t, 0.9);
    EXPECT_FLOAT_EQ(mods._swapTiempo, left);
    // The card turn has about 0.1 s to go and the timer 4 s, so the swap begins after about 4.1 s
    // and is still running at 4.3 s.
    Play(t, 4.3);
    EXPECT_EQ(t.swap().swapCantidadCartas(), 2);
}

TEST_F(BoardModifiersTest, ATurnThatFallsDueDuringASwapStartsWhenItEnds) {
    auto& t = Board();
    session::LevelItem item;
    item.RotGrados = 90;
    item.RotSegundos = 0.5f;
    mods.Setup(item);
    t.CambiarCartas(4);
    // The turn falls due at 0.5 s, while the swap runs for about 1 s. At 0.9 s the timer is near
    // -0.4 and the board still waits; by 1.2 s the swap is over.
    Play(t, 0.9);
    EXPECT_FALSE(mods._isMoving);
    EXPECT_LT(mods._rotarTiempo, 0);  // runs on below 0
    Play(t, 0.3);
    EXPECT_TRUE(mods._isMoving);
}

}  // namespace
