// Points, bonuses, popups and sounds of whole move sequences, one table row per sequence.
#include "tests/board/board_fixture.h"

#include "platform/i18n/localization.h"

namespace board_test {
namespace {

// The key is looked up in the localization table and the suffix is appended untranslated, so " X2"
// follows whatever text "Combo.Combo" gives.
struct Popup {
    const char* key;
    const char* suffix = "";
};

struct Move {
    Cell first, second;
    int puntos;  // side 0 after the move
    // Running total of side 0, not the bonus of this move: three combos worth 100, 150 and 150 are
    // listed as 100, 250 and 400.
    int bonus;
    std::vector<Popup> popups;
    std::vector<std::string> sounds;
};

struct ScoringCase {
    const char* name;
    int jugadores;
    board::Grid<int> grid;
    std::vector<Move> moves;
    // True when the last move clears the board; the test then expects Inactivo and the closing
    // events instead of Activo.
    bool completes = false;
};

// Five pairs: the bottom row (fila 0) and the top row (fila 1) both read 0 1 2 3 4.
const board::Grid<int> kFivePairs = Rows({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}});
// Small enough for a sequence to reach the end: one miss and two pairs clear it.
const board::Grid<int> kTwoPairs = Rows({{0, 1}, {0, 1}});
const std::vector<std::string> kMiss = {"CartaGira", "CartaGira"};
const std::vector<std::string> kPair = {"CartaGira", "CartaGira", "Pareja"};

// Takes the list by value, so the shared kPair stays unchanged while a row gets its copy with one
// more sound at the end.
std::vector<std::string> With(std::vector<std::string> sounds, const std::string& extra) {
    sounds.push_back(extra);
    return sounds;
}

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const ScoringCase& c, std::ostream* os) { *os << c.name; }

// Cells are {columna, fila}, so two cells of one column form a pair. In FourPairsInARowAfterMisses
// the misses first reveal one card of each pair: the first pair gives 100, the second 100 + 100 =
// 200 more (300), the third and fourth 100 + 150 each (550, 800). A pair whose two cards were both
// unseen is lucky: 200 extra on the first move, 100 later. The table must stay below the grids and
// sound lists, which are initialized in order of definition.
const ScoringCase kCases[] = {
    {"FirstMovePair", 1, kFivePairs, {{{0, 0}, {0, 1}, 300, 200, {{"Combo.First"}}, With(kPair, "Lucky")}}},
    {"FourPairsInARowAfterMisses",
     1,
     kFivePairs,
     {{{0, 0}, {1, 0}, 0, 0, {}, kMiss},
      {{2, 0}, {3, 0}, 0, 0, {}, kMiss},
      {{0, 1}, {0, 0}, 100, 0, {}, kPair},
      {{1, 1}, {1, 0}, 300, 100, {{"Combo.Combo", " X2"}}, With(kPair, "Combo")},
      {{2, 1}, {2, 0}, 550, 250, {{"Combo.Combo", " X3"}}, With(kPair, "Combo2")},
      {{3, 1}, {3, 0}, 800, 400, {{"Combo.Combo", " X4"}}, With(kPair, "Combo")}}},
    {"LuckyPairThenCombo",
     1,
     kFivePairs,
     {{{0, 0}, {1, 0}, 0, 0, {}, kMiss},
      {{2, 0}, {2, 1}, 200, 100, {{"Combo.Lucky"}}, With(kPair, "Lucky")},
      {{0, 1}, {0, 0}, 400, 200, {{"Combo.Combo", " X2"}}, With(kPair, "Combo")}}},
    {"MissBetweenPairsResetsTheRun",
     1,
     kFivePairs,
     {{{0, 0}, {1, 0}, 0, 0, {}, kMiss},
      {{0, 1}, {0, 0}, 100, 0, {}, kPair},
      {{2, 0}, {3, 0}, 100, 0, {}, kMiss},
      {{1, 1}, {1, 0}, 200, 0, {}, kPair}}},
    {"LastPairScoresOnlyItsHundred",
     1,
     kTwoPairs,
     {{{0, 0}, {1, 0}, 0, 0, {}, kMiss}, {{0, 1}, {0, 0}, 100, 0, {}, kPair}, {{1, 1}, {1, 0}, 200, 0, {}, kMiss}},
     true},
    {"TwoSidesScoreOneAndNoBonus",
     2,
     kFivePairs,
     {{{0, 0}, {0, 1}, 1, 0, {}, kPair}, {{1, 0}, {1, 1}, 2, 0, {}, kPair}}},
};

class BoardScoringTest : public BoardTest, public testing::WithParamInterface<ScoringCase> {};

TEST_P(BoardScoringTest, PointsBonusesPopupsAndSounds) {
    const ScoringCase& c = GetParam();
    auto& t = Dealt(c.grid, c.jugadores);
    auto& text = i18n::Localization::Instance();
    std::vector<std::string> events;
    t.FinTablero.Add([&] { events.push_back("FinTablero"); });
    t.ParEncontrado.Add([&](int side) { events.push_back("ParEncontrado " + std::to_string(side)); });
    int n = 0;
    for (const Move& m : c.moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        // Sounds and popup texts left from dealing or from the previous move are dropped, so the
        // checks below see this move alone.
        engine->audio().ClearPlayed();
        TakePopupTexts();
        // Read from the dealt grid rather than from the board, so the wait below does not depend
        // on the code under test.
        const bool mismatch = c.grid(m.first.columna, m.first.fila) != c.grid(m.second.columna, m.second.fila);
        Tap(t, m.first);
        Tap(t, m.second);
        EXPECT_EQ(t.Jugador[0].Puntos, m.puntos);
        EXPECT_EQ(t.Jugador[0].Bonus, m.bonus);
        std::vector<std::string> wanted;
        for (const Popup& p : m.popups) wanted.push_back(text.Text(p.key) + p.suffix);
        EXPECT_EQ(TakePopupTexts(), wanted);
        EXPECT_EQ(Sounds(), m.sounds);
        // A mismatch stays on show and ignores touches; without this wait the next move's taps
        // would be lost.
        if (mismatch) RunSeconds(1.1);
    }
    // Pairs and misses count alike, one per two cards. It also holds for the row with two sides,
    // because both its moves are pairs and side 0 keeps the turn.
    EXPECT_EQ(t.Jugador[0].Movimientos, static_cast<int>(c.moves.size()));
    if (c.completes) {
        EXPECT_EQ(t.Estado, board::enmEstadoTablero::Inactivo);
        // Stops here if fewer than two events came, since size() - 2 would wrap around. The order
        // matters: the end of the board is announced before the pair that caused it.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2], "FinTablero");
        EXPECT_EQ(events.back(), "ParEncontrado 0");
    } else {
        EXPECT_EQ(t.Estado, board::enmEstadoTablero::Activo);
        EXPECT_EQ(std::count(events.begin(), events.end(), "FinTablero"), 0);
    }
}

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Moves, BoardScoringTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScoringCase>& param) { return param.param.name; });

}  // namespace
}  // namespace board_test
