// Dealing, fitting, touches, swaps, card turns, hints and removal of found pairs.
#include "tests/board/board_fixture.h"

#include "board/board_layout.h"
#include "engine/automation/tree_dump.h"
#include "engine/scene/collider.h"

#include <algorithm>
#include <map>
#include <set>

namespace board_test {
namespace {

using board::MemoryCard;
using board::TableroFichas;

// Both rows are alike, so the cells [c, 0] and [c, 1] form the pair of code c, and two different
// columns make a miss.
const board::Grid<int> kTenCards = Rows({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}});

class BoardDealTest : public BoardTest {};

// Rows takes the top row first, so {5, -1, 5} is row 1. The -1 leaves [1, 1] without a card: five
// cards for six cells. Names put the column first, then the row.
TEST_F(BoardDealTest, CardsAreNamedByCellAndCarryTheirCode) {
    auto& t = Dealt(Rows({{5, -1, 5}, {7, 8, 7}}));
    EXPECT_EQ(t.CantidadColumnas(), 3);
    EXPECT_EQ(t.CantidadFilas(), 2);
    EXPECT_EQ(t.cardBoard(1, 1), nullptr);  // the empty cell
    EXPECT_EQ(t.Cards().size(), 5u);
    const MemoryCard* card = t.cardBoard(2, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->node().name(), "Carta_2_1");
    EXPECT_EQ(card->node().tag(), "Carta");
    EXPECT_EQ(card->codigo, 5);
    EXPECT_EQ(card->imagen, faces[5]);
    EXPECT_EQ(card->shownImage(), card->imagenBack);
    const nlohmann::json dump = engine::DumpNode(card->node());
    EXPECT_EQ(dump["state"]["codigo"], 5);
    EXPECT_EQ(dump["state"]["fila"], 1);
    EXPECT_EQ(dump["state"]["columna"], 2);
    EXPECT_EQ(dump["state"]["isTurned"], false);
    EXPECT_EQ(dump["state"]["matchFound"], false);
    EXPECT_EQ(dump["state"]["vueltas"], 0);
}

// Thirty deals make it practically certain that a back chosen at random shows more than one
// design, and that the last one would turn up if it were allowed.
TEST_F(BoardDealTest, AllCardsShareABackThatIsNeverTheLastDesign) {
    std::set<engine::Texture*> used;
    for (int deal = 0; deal < 30; ++deal) {
        auto& t = MakeBoard();
        ASSERT_GE(t.BackImage.size(), 2u);
        ASSERT_TRUE(t.initTablero(2, 2, Rows({{0, 1}, {1, 0}})));
        const auto back = t.cardBoard(0, 0)->imagenBack;
        for (const MemoryCard* card : t.Cards()) EXPECT_EQ(card->imagenBack, back);
        EXPECT_NE(back, t.BackImage.back());
        used.insert(back.get());
        // Destroy takes effect with the next frame, so one is run before the next board is made.
        t.node().Destroy();
        engine->Frame();
    }
    EXPECT_GT(used.size(), 1u);

    auto& single = MakeBoard();
    // With a single design the rule about the last one gives way, as there is nothing else to
    // choose.
    single.BackImage.resize(1);
    ASSERT_TRUE(single.initTablero(1, 2, Rows({{0, 0}})));
    EXPECT_EQ(single.cardBoard(0, 0)->imagenBack, single.BackImage[0]);
}

// Four cards and three gaps must span the width, three cards and two gaps the height. Each axis
// gets its own scale, so cards are stretched when the container has another shape than the grid.
TEST_F(BoardDealTest, TheBoardFillsItsContainerEachAxisOnItsOwn) {
    auto& t = Dealt(Rows({{0, 1, 2, 3}, {0, 1, 2, 3}, {4, 4, 5, 5}}));
    const engine::Rect area = engine->camera().ScreenRectToWorld(*container->WorldRect());
    const float s = t.tamanioFicha(), e = t.EspacioCartas;
    EXPECT_FLOAT_EQ(s, 1.0f);
    const float width = 4 * s + 3 * e, height = 3 * s + 2 * e;
    EXPECT_NEAR(t.node().localScale().x, area.w / width, 1e-5);
    EXPECT_NEAR(t.node().localScale().y, area.h / height, 1e-5);
    EXPECT_NEAR(t.centro().x, area.Center().x, 1e-5);
    EXPECT_NEAR(t.centro().y, area.Center().y, 1e-5);
    // Cell [0, 0] is the lower left corner and [3, 2] the upper right, so these two cards touch
    // all four edges of the container.
    const auto lowerLeft = t.cardBoard(0, 0)->node().WorldRect();
    const auto upperRight = t.cardBoard(3, 2)->node().WorldRect();
    ASSERT_TRUE(lowerLeft && upperRight);
    EXPECT_NEAR(lowerLeft->x, area.x, 1e-4);
    EXPECT_NEAR(lowerLeft->y, area.y, 1e-4);
    EXPECT_NEAR(upperRight->x + upperRight->w, area.x + area.w, 1e-4);
    EXPECT_NEAR(upperRight->y + upperRight->h, area.y + area.h, 1e-4);
}

TEST_F(BoardDealTest, AContainerOfTheGridsShapeKeepsCardsSquare) {
    auto& t = MakeBoard();
    // BoardSize takes columns before rows, while initTablero below takes rows before columns: both
    // mean 5 columns and 8 rows.
    const engine::Vec2 grid = board::BoardSize(5, 8, 1.0f, t.EspacioCartas);
    const engine::Rect area = board::FitAspect({0, 0, 900, 1200}, grid);
    EXPECT_NEAR(area.w / area.h, grid.x / grid.y, 1e-5);
    // The fitted area is the largest of that shape, so it fills the container in at least one
    // direction.
    EXPECT_TRUE(area.w == 900 || area.h == 1200);
    container->GetComponent<engine::RectTransform>()->SetSize({area.w, area.h});
    ASSERT_TRUE(t.initTablero(8, 5));
    EXPECT_NEAR(t.node().localScale().x, t.node().localScale().y, 1e-4);
}

TEST_F(BoardDealTest, RandomBoardsDealPairsFromTheThirtySixCodes) {
    auto& t = MakeBoard();
    ASSERT_TRUE(t.initTablero(3, 4));
    std::map<int, int> counts;
    for (const MemoryCard* card : t.Cards()) ++counts[card->codigo];
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [code, n] : counts) {
        EXPECT_EQ(n, 2) << code;
        EXPECT_LT(code, 36);
    }
    // Dealing again on the same board replaces the first 12 cards: 72 are left, not 84. It is also
    // the largest random deal, using each of the 36 codes twice.
    ASSERT_TRUE(t.initTablero(8, 9));
    engine->Frame();
    counts.clear();
    for (const MemoryCard* card : t.Cards()) ++counts[card->codigo];
    EXPECT_EQ(counts.size(), 36u);
    EXPECT_EQ(t.Cards().size(), 72u);
}

// One deal that must fail: the size, the codes, the number of face images the board is given, and
// a text the logged error must contain.
struct BadDeal {
    const char* name;
    int filas, columnas;
    std::vector<int> codes;  // empty: a random deal
    std::size_t images;
    const char* message;
};

void PrintTo(const BadDeal& c, std::ostream* os) { *os << c.name; }

class BoardBadDealTest : public BoardTest, public testing::WithParamInterface<BadDeal> {};

// A refused deal must leave the board as it was, with no cards and no child nodes, and say why in
// the log.
TEST_P(BoardBadDealTest, IsARangeErrorAndDealsNothing) {
    const BadDeal& c = GetParam();
    auto& t = MakeBoard();
    t.CardImages.resize(c.images);
    // Must exist before initTablero, as it catches what is logged while it lives.
    engine::LogCapture log;
    bool dealt;
    if (c.codes.empty()) {
        dealt = t.initTablero(c.filas, c.columnas);
    } else {
        board::Grid<int> grid(c.columnas, c.filas);
        // Codes are listed column by column from the bottom: with 1 row and 2 columns, index 1
        // lands in cell [1, 0]. The list needs one code for every cell.
        for (int i = 0; i < c.columnas * c.filas; ++i)
            grid(i / c.filas, i % c.filas) = c.codes[static_cast<std::size_t>(i)];
        dealt = t.initTablero(c.filas, c.columnas, grid);
    }
    EXPECT_FALSE(dealt);
    EXPECT_TRUE(t.Cards().empty());
    EXPECT_EQ(t.node().childCount(), 0u);
    EXPECT_TRUE(log.Contains("range error")) << c.name;
    EXPECT_TRUE(log.Contains(c.message)) << c.name;
}

// With three images the valid codes are 0 to 2, so code 3 is the first one past the end. The 81 in
// the first case is the 9 x 9 cells asked for.
const BadDeal kBadDeals[] = {
    {"MoreThan72RandomCards", 9, 9, {}, 40, "81"},
    {"MotifWithoutImage", 1, 2, {3, 3}, 3, "motif code 3"},
    {"NoImagesAtAll", 1, 2, {0, 0}, 0, "motif code 0"},
};
INSTANTIATE_TEST_SUITE_P(Board, BoardBadDealTest, testing::ValuesIn(kBadDeals),
                         [](const testing::TestParamInfo<BadDeal>& param) { return param.param.name; });

class BoardTouchTest : public BoardTest {};

// The untagged box lies over card [4, 1] and takes the touch. The board must then ignore it and
// not reach through to the card below.
TEST_F(BoardTouchTest, ATouchOnNothingOrOnAnUntaggedObjectIsIgnored) {
    auto& t = Dealt(kTenCards);
    auto& other = screen->CreateChild("Obstaculo");
    other.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 0.5f});
    other.SetPosition(t.cardBoard(4, 1)->node().position());  // drawn above the card
    int selected = 0;
    t.CartaSeleccionada.Add([&](int, int, int, int) { ++selected; });
    // The container is 900 wide in the middle of a 1080 wide screen and so begins at x 90; this
    // point lies outside it.
    TapAt({5, 5});
    Tap(t, {4, 1});
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(t.cardBoard(4, 1)->isTurned);
    // The control: a free card does react, so the zero above was not due to a deaf board or
    // handler.
    Tap(t, {3, 1});
    EXPECT_EQ(selected, 1);
}

// Two fingers land in the same frame and only finger 0 counts. The second frame holds both down,
// and if that counted as a new touch, another card might turn or the open one might change.
TEST_F(BoardTouchTest, OnlyTheFirstTouchCountsAndOnlyWhenItBegins) {
    auto& t = Dealt(kTenCards);
    const engine::Vec2 first = ScreenOf(*t.cardBoard(0, 0));
    const engine::Vec2 second = ScreenOf(*t.cardBoard(1, 0));
    engine->input().PushTouchDown(0, first);
    engine->input().PushTouchDown(1, second);
    engine->Frame();
    engine->Frame();  // held: no new touch
    EXPECT_TRUE(t.cardBoard(0, 0)->isTurned);
    EXPECT_FALSE(t.cardBoard(1, 0)->isTurned);
    EXPECT_EQ(t.primeraCarta(), t.cardBoard(0, 0));
}

// The handler gets row, column, the card's place within the move (1 or 2) and its code. Row comes
// before column here, the other way round from cardBoard. The sound is checked inside the handler,
// since only there can the order be seen.
TEST_F(BoardTouchTest, CartaSeleccionadaComesAfterTheCardSoundWithCellAndCode) {
    auto& t = Dealt(Rows({{6, 9}, {9, 6}}));
    std::vector<std::vector<int>> calls;
    t.CartaSeleccionada.Add([&](int fila, int columna, int nro, int codigo) {
        EXPECT_FALSE(engine->audio().played().empty());
        EXPECT_EQ(engine->audio().played().back().clip, "CartaGira");
        calls.push_back({fila, columna, nro, codigo});
    });
    Tap(t, {1, 1});
    Tap(t, {0, 0});
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{1, 1, 1, 9}, {0, 0, 2, 9}}));
}

// The popup's banner is in screen coordinates and the cards are in world coordinates, so both
// corners of each card are converted first. Taking the min and max of the corners makes the test
// independent of the direction of the axes.
TEST_F(BoardTouchTest, TheBonusPopupAppearsUnderTheCanvasClearOfTheCardsAndGoes) {
    auto& t = Dealt(kTenCards);
    Tap(t, {0, 0});
    Tap(t, {0, 1});  // first move: a pair
    auto popups = screen->Find("MainCanvas")->GetComponentsInChildren<board::PopupCombo>();
    ASSERT_EQ(popups.size(), 1u);
    const auto banner = popups[0]->cinta->WorldRect();
    ASSERT_TRUE(banner);
    for (const board::MemoryCard* card : t.Cards()) {
        const engine::Rect world = *card->node().WorldRect();
        const engine::Vec2 a = engine->camera().WorldToScreen(world.Min()), b = engine->camera().WorldToScreen(world.Max());
        // Two boxes are apart as soon as one lies wholly to one side of the other, so any single
        // condition is enough.
        const bool apart = banner->x >= std::max(a.x, b.x) || banner->x + banner->w <= std::min(a.x, b.x) ||
                           banner->y >= std::max(a.y, b.y) || banner->y + banner->h <= std::min(a.y, b.y);
        EXPECT_TRUE(apart) << "the popup covers the card at " << card->columna << ", " << card->fila;
    }
    EXPECT_FLOAT_EQ(popups[0]->ClipLength(), board::PopupCombo::kClipSeconds);
    // The two waits bracket the popup's life: still there after 0.9 s, gone after 1.1 s.
    RunSeconds(0.9);
    EXPECT_EQ(screen->Find("MainCanvas")->GetComponentsInChildren<board::PopupCombo>().size(), 1u);
    RunSeconds(0.2);
    EXPECT_TRUE(screen->Find("MainCanvas")->GetComponentsInChildren<board::PopupCombo>().empty());
}

TEST_F(BoardTouchTest, WithoutMainCanvasBonusesScoreWithoutAPopup) {
    // The board looks for the canvas by name, so renaming it hides it. The container is held by
    // pointer and the deal works as before.
    screen->Find("MainCanvas")->SetName("OtroCanvas");
    auto& t = Dealt(kTenCards);
    Tap(t, {0, 0});
    Tap(t, {0, 1});
    EXPECT_EQ(t.Jugador[0].Puntos, 300);
    EXPECT_TRUE(screen->Find("OtroCanvas")->GetComponentsInChildren<board::PopupCombo>().empty());
}

TEST_F(BoardTouchTest, InactiveBoardTakesNoTouches) {
    auto& t = Dealt(kTenCards);
    t.Estado = board::enmEstadoTablero::Inactivo;
    Tap(t, {0, 0});
    EXPECT_FALSE(t.cardBoard(0, 0)->isTurned);
}

// Found cards leave the board after a delay, and the end of the game must still be noticed when
// earlier pairs are no longer there.
TEST_F(BoardTouchTest, FoundPairsAreRemovedAfterThreeTenths) {
    auto& t = MakeBoard();
    t.QuitaParesEncontrados = true;
    ASSERT_TRUE(t.initTablero(2, 2, Rows({{0, 1}, {0, 1}})));
    t.Estado = board::enmEstadoTablero::Activo;
    engine->Frame();
    int ends = 0;
    t.FinTablero.Add([&] { ++ends; });
    Tap(t, {0, 0});
    Tap(t, {0, 1});
    // The match is made in the frame of the second tap, and the cards are still present then. The
    // 1e-6 in the loop absorbs rounding, so nine frames of 1/30 s count as 0.3 s.
    const double found = Now();
    ASSERT_NE(t.cardBoard(0, 0), nullptr);
    while (Now() - found < 0.3 - 1e-6) engine->Frame();
    EXPECT_EQ(t.cardBoard(0, 0), nullptr);
    EXPECT_EQ(t.cardBoard(0, 1), nullptr);
    EXPECT_EQ(t.Cards().size(), 2u);
    Tap(t, {1, 0});
    Tap(t, {1, 1});
    EXPECT_EQ(ends, 1);
}

// Swaps change where cards stand but not their columna and fila, so positions are keyed by the
// cell a card was dealt to. Comparing two such maps tells which cards went where.
class BoardSwapTest : public BoardTest {
protected:
    // Display positions of every card present, by cell.
    std::map<std::pair<int, int>, engine::Vec3> Positions(const TableroFichas& t) {
        std::map<std::pair<int, int>, engine::Vec3> out;
        for (const MemoryCard* card : t.Cards()) out[{card->columna, card->fila}] = card->node().position();
        return out;
    }
    // Depth is left out, as only the place on the board matters; 1e-4 world units cover rounding.
    static bool Near(engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    }
    // The two cells must hold the same code. A failed assertion leaves only this helper, and the
    // calling test goes on.
    void Match(TableroFichas& t, Cell a, Cell b) {
        Tap(t, a);
        Tap(t, b);
        ASSERT_TRUE(t.cardBoard(a.columna, a.fila)->matchFound);
    }
    // How many cards stand somewhere else now, and whether every one of them stands where
    // another card stood (the places are only passed around).
    std::pair<int, bool> Moved(const std::map<std::pair<int, int>, engine::Vec3>& before,
                               const std::map<std::pair<int, int>, engine::Vec3>& after) {
        int moved = 0;
        bool onOldPlaces = true;
        for (const auto& [cell, pos] : after) {
            if (Near(pos, before.at(cell))) continue;
            ++moved;
            bool found = false;
            // The place must have belonged to another card. After two cards change places the
            // result is {2, true}; a card caught halfway gives false.
            for (const auto& [other, old] : before) found = found || (other != cell && Near(pos, old));
            onOldPlaces = onOldPlaces && found;
        }
        return {moved, onOldPlaces};
    }
};

// Once column 0 is found, two cards are left. Swapping them would tell the player nothing new
// about a last pair, and the request is dropped: the board does not even start to move.
TEST_F(BoardSwapTest, FewerThanThreeUnmatchedCardsDoNothing) {
    auto& t = Dealt(Rows({{0, 1}, {0, 1}}));
    Match(t, {0, 0}, {0, 1});
    const auto before = Positions(t);
    t.CambiarCartas(5);
    EXPECT_FALSE(t.isMoving);
    EXPECT_EQ(t.swap().swapCantidadCartas(), 0);
    RunSeconds(1.2);
    EXPECT_EQ(Moved(before, Positions(t)).first, 0);
}

// The waits bracket the second a swap takes: still moving at 0.9 s, finished at 1.1 s.
TEST_F(BoardSwapTest, TwoOfTenExchangePlacesOverOneSecond) {
    auto& t = Dealt(kTenCards);
    const auto before = Positions(t);
    t.CambiarCartas(2);
    EXPECT_TRUE(t.isMoving);
    EXPECT_EQ(t.swap().swapCantidadCartas(), 2);
    RunSeconds(0.9);
    EXPECT_TRUE(t.isMoving);
    RunSeconds(0.2);
    EXPECT_FALSE(t.isMoving);
    const auto after = Positions(t);
    const auto [moved, onOldPlaces] = Moved(before, after);
    EXPECT_EQ(moved, 2);
    EXPECT_TRUE(onOldPlaces);
    // cardBoard goes by the cell a card was dealt to, so a swap does not change what it returns.
    for (const MemoryCard* card : t.Cards()) EXPECT_EQ(t.cardBoard(card->columna, card->fila), card);
}

// One pair of six cards is found, so the request for five is cut to the four that remain.
TEST_F(BoardSwapTest, FiveAskedWithFourLeftRingsAllFour) {
    auto& t = Dealt(Rows({{0, 1, 2}, {0, 1, 2}}));
    Match(t, {2, 0}, {2, 1});
    const auto before = Positions(t);
    t.CambiarCartas(5);
    EXPECT_EQ(t.swap().swapCantidadCartas(), 4);
    RunSeconds(1.1);
    const auto after = Positions(t);
    const auto [moved, onOldPlaces] = Moved(before, after);
    EXPECT_EQ(moved, 4);
    EXPECT_TRUE(onOldPlaces);
    // One ring: following each place to the card now standing on it visits all four.
    std::map<std::pair<int, int>, std::pair<int, int>> next;
    // Maps each old place to the card that stands there now. Found cards map to themselves, so the
    // walk must not begin on one; they are in column 2, and the first key is [0, 0].
    for (const auto& [cell, pos] : after)
        for (const auto& [other, old] : before)
            if (Near(pos, old)) next[other] = cell;
    std::pair<int, int> at = next.begin()->first;
    std::set<std::pair<int, int>> seen;
    // Four steps in a single ring visit four cells, whereas two separate exchanges would visit
    // only two.
    for (int i = 0; i < 4; ++i) {
        seen.insert(at);
        at = next[at];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(Near(after.at({2, 0}), before.at({2, 0})));  // found cards stay put
}

// A single card has nobody to change places with, but the request is still carried out in time:
// the board counts as moving for the full second.
TEST_F(BoardSwapTest, OneOfTenStaysButKeepsTheBoardMovingForASecond) {
    auto& t = Dealt(kTenCards);
    const auto before = Positions(t);
    t.CambiarCartas(1);
    EXPECT_TRUE(t.isMoving);
    RunSeconds(0.95);
    EXPECT_TRUE(t.isMoving);
    RunSeconds(0.1);
    EXPECT_FALSE(t.isMoving);
    EXPECT_EQ(Moved(before, Positions(t)).first, 0);
}

// With all ten cards in the ring, the card dealt to [0, 0] is sure to have left its place. The
// touch must find the card now standing there, and the event must name the cell that card was
// dealt to, not the place touched.
TEST_F(BoardSwapTest, ASwappedCardIsTouchedWhereItStandsAndReportsItsOwnCell) {
    auto& t = Dealt(kTenCards);
    t.CambiarCartas(10);
    RunSeconds(1.1);
    // The card now standing on the place where [0, 0] was dealt.
    board::MemoryCard* home = t.cardBoard(0, 0);
    MemoryCard* standing = nullptr;
    // Cell [0, 0] was dealt at the board's local origin, so its world place comes from the board's
    // matrix and holds whatever the scale is.
    const engine::Vec2 place = t.node().WorldMatrix().Apply({0, 0});
    for (MemoryCard* card : t.Cards())
        if (Near(card->node().position(), {place.x, place.y, card->node().position().z})) standing = card;
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(standing, home);
    std::vector<int> reported;
    t.CartaSeleccionada.Add([&](int fila, int columna, int, int) { reported = {columna, fila}; });
    TapAt(engine->camera().WorldToScreen(place));
    EXPECT_TRUE(standing->isTurned);
    EXPECT_FALSE(home->isTurned);
    EXPECT_EQ(reported, (std::vector<int>{standing->columna, standing->fila}));
}

// The board is made inactive before any frame has run, so the swap's clock must stay at 0 for the
// whole two seconds. Once active again, it needs its full second.
TEST_F(BoardSwapTest, ASwapStandsStillWhileTheBoardIsInactive) {
    auto& t = Dealt(kTenCards);
    t.CambiarCartas(3);
    t.Estado = board::enmEstadoTablero::Inactivo;
    RunSeconds(2);
    EXPECT_TRUE(t.isMoving);
    EXPECT_FLOAT_EQ(t.swap().swapTime(), 0);
    t.Estado = board::enmEstadoTablero::Activo;
    RunSeconds(1.1);
    EXPECT_FALSE(t.isMoving);
}

// A quarter turn is done well within 0.6 s, yet the board counts as moving until a second has
// passed. The pair found first shows that found cards turn too, and the last check that a rotation
// never shows a face.
TEST_F(BoardSwapTest, RotarFichasTurnsEveryCardAndMovesForOneSecond) {
    auto& t = Dealt(kTenCards);
    Match(t, {0, 0}, {0, 1});
    t.RotarFichas(90);
    EXPECT_TRUE(t.isMoving);
    RunSeconds(0.6);
    for (const MemoryCard* card : t.Cards()) EXPECT_NEAR(card->node().localRotation(), 90, 1e-3) << card->node().name();
    EXPECT_TRUE(t.isMoving);
    RunSeconds(0.5);
    EXPECT_FALSE(t.isMoving);
    EXPECT_FALSE(t.cardBoard(1, 0)->isTurned);
}

class BoardHintTest : public BoardTest {};

// Puts three kinds of card on one board: a found one, one open as half a move, and one never seen.
// The hint must treat each differently and restore or reset it when it ends.
TEST_F(BoardHintTest, ShowingAndHidingSetsEveryCardsState) {
    auto& t = MakeBoard();
    t.MostrarCartaNoGirada = true;
    ASSERT_TRUE(t.initTablero(2, 3, Rows({{0, 1, 2}, {0, 1, 2}})));
    t.Estado = board::enmEstadoTablero::Activo;
    engine->Frame();
    for (const MemoryCard* card : t.Cards()) EXPECT_TRUE(card->markerShown());
    Tap(t, {0, 0});
    Tap(t, {0, 1});  // found
    Tap(t, {1, 0});  // half a move
    MemoryCard* found = t.cardBoard(0, 0);
    MemoryCard* half = t.cardBoard(1, 0);
    MemoryCard* unseen = t.cardBoard(2, 1);

    // The board is inactive for as long as the hint is shown and becomes active only after it is
    // hidden.
    t.Estado = board::enmEstadoTablero::Inactivo;
    t.MostrarCartasHint();
    for (const MemoryCard* card : t.Cards()) {
        EXPECT_EQ(card->shownImage(), card->imagen);
        EXPECT_FALSE(card->markerShown());
    }
    EXPECT_EQ(found->tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(unseen->tint(), (engine::Color{1, 1, 1, 1}));
    // The found card keeps the 1 from its own move. The open card had 1 and gets one more from the
    // hint, and the unseen card goes from 0 to 1.
    EXPECT_EQ(found->vueltas, 1);
    EXPECT_EQ(half->vueltas, 2);
    EXPECT_EQ(unseen->vueltas, 1);
    EXPECT_TRUE(half->isTurned);
    EXPECT_FALSE(unseen->isTurned);

    t.OcultarCartasHint();
    t.Estado = board::enmEstadoTablero::Activo;
    // Hiding the hint drops the half move: no first card is remembered, and the open card goes
    // back face down.
    EXPECT_EQ(t.primeraCarta(), nullptr);
    EXPECT_FALSE(half->isTurned);
    EXPECT_EQ(half->shownImage(), half->imagenBack);
    EXPECT_FALSE(unseen->isTurned);
    EXPECT_EQ(unseen->vueltas, 1);
    EXPECT_TRUE(found->isTurned);
    EXPECT_EQ(found->shownImage(), found->imagen);
    EXPECT_EQ(found->tint(), (engine::Color{1, 1, 1, 1}));
    for (const MemoryCard* card : t.Cards()) EXPECT_FALSE(card->markerShown());

    // A found card stays found; and the hint showed [1, 1], so pairing it is not lucky.
    Tap(*found);
    EXPECT_EQ(t.primeraCarta(), nullptr);
    // Codes 2 and 1 do not match, so a miss lies between the two pairs. The 1.1 s let both cards
    // turn back before [1, 0] is used again.
    Tap(t, {2, 0});
    Tap(t, {1, 0});
    RunSeconds(1.1);
    Tap(t, {1, 0});
    Tap(t, {1, 1});
    EXPECT_TRUE(t.cardBoard(1, 1)->matchFound);
    EXPECT_EQ(t.Jugador[0].Bonus, 200);
}

// The mismatch timer goes on while the board is inactive and the hint is up, so both cards are
// logically face down before the hint ends, and hiding it must not turn them up again.
TEST_F(BoardHintTest, AMismatchShownBeforeTheHintTurnsBackDuringIt) {
    auto& t = Dealt(Rows({{0, 1, 2}, {0, 1, 2}}));
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    t.Estado = board::enmEstadoTablero::Inactivo;
    t.MostrarCartasHint();
    RunSeconds(1.1);
    EXPECT_FALSE(t.isTurning());
    EXPECT_FALSE(t.cardBoard(0, 0)->isTurned);
    t.OcultarCartasHint();
    t.Estado = board::enmEstadoTablero::Activo;
    for (const MemoryCard* card : t.Cards()) EXPECT_FALSE(card->isTurned);
}

// Here the hint ends first and has already turned the cards back when the timer runs out. TurnCard
// toggles, so a timer that still turned them would leave both face up.
TEST_F(BoardHintTest, AHintEndingBeforeTheMismatchTimerLeavesEveryCardFaceDown) {
    auto& t = Dealt(Rows({{0, 1, 2}, {0, 1, 2}}));
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    t.Estado = board::enmEstadoTablero::Inactivo;
    t.MostrarCartasHint();
    t.OcultarCartasHint();
    t.Estado = board::enmEstadoTablero::Activo;
    RunSeconds(1.1);
    EXPECT_FALSE(t.isTurning());
    for (const MemoryCard* card : t.Cards()) EXPECT_FALSE(card->isTurned) << card->node().name();
}

}  // namespace
}  // namespace board_test
