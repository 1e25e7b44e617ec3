// What each card looks like in the move (the pick, a miss, a found pair for each side), the
// miss's shake and sound, and the deal: looks that never move a card or change a rule.
#include "tests/board/board_fixture.h"

#include "engine/ui/sprite_renderer.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace board_test {
namespace {

using Aspecto = board::MemoryCard::Aspecto;

// Top row: 0 1 2, bottom row: 0 1 2; a pair is a column, a miss two columns.
const board::Grid<int> kBoard = Rows({{0, 1, 2}, {0, 1, 2}});

// Gives the "#rrggbb" form that the card's state uses for its colour. Channels are expected in 0
// to 1 and are rounded, so 0.5 becomes 127.5, then 128, written 80; alpha is dropped. The buffer
// holds exactly seven characters and the terminator.
std::string Hex(engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// A wait of 0 lets the next tap follow at once, as the second card of a move does.
struct Step {
    Cell tap;
    double wait;  // seconds run after the tap
};

// The expected look of one card after all steps have run. The colour is a pointer to a palette
// member, so the static table needs no loaded style; it is resolved against the style only when
// the test runs.
struct Looks {
    Cell cell;
    const char* aspecto;
    engine::Color ui::Palette::*color;  // the style table's; none for "Dorso"
    // The side that found the pair: 0 or 1, and -1 while the card is not part of a found pair. A
    // solo game counts as side 0.
    int lado;
};

// The steps run in order on kBoard, and only then are the looks compared; errorSounds is the total
// over all steps, not per miss.
struct LookCase {
    const char* name;
    int jugadores;
    std::vector<Step> steps;
    std::vector<Looks> looks;
    int errorSounds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

using P = ui::Palette;

// Waits are chosen around the one second a mismatch stays up: 0.5 looks during it, 1.1 and more
// after it. In the last case blue misses with codes 0 and 1, the 1.2 seconds let the turn pass,
// and red then pairs both cards of code 1.
const LookCase kLookCases[] = {
    {"ThePickWaitsForItsPartner", 1, {{{0, 0}, 0.3}}, {{{0, 0}, "Elegida", &P::cardPick, -1}, {{1, 0}, "Dorso", nullptr, -1}}, 0},
    {"AMissDuringTheMismatch",
     1,
     {{{0, 0}, 0}, {{1, 0}, 0.5}},
     {{{0, 0}, "Fallo", &P::cardMiss, -1}, {{1, 0}, "Fallo", &P::cardMiss, -1}},
     1},
    {"AMissIsBackAfterIt",
     1,
     {{{0, 0}, 0}, {{1, 0}, 1.1}},
     {{{0, 0}, "Dorso", nullptr, -1}, {{1, 0}, "Dorso", nullptr, -1}},
     1},
    {"AFoundPairStaysDoneInTheSoloGame",
     1,
     {{{0, 0}, 0}, {{0, 1}, 0.5}, {{1, 0}, 0}, {{2, 0}, 1.5}},
     {{{0, 0}, "Encontrada", &P::cardFound, 0}, {{0, 1}, "Encontrada", &P::cardFound, 0}, {{2, 0}, "Dorso", nullptr, -1}},
     1},
    {"BlueFindsAPairInBlue",
     2,
     {{{0, 0}, 0}, {{0, 1}, 0.5}},
     {{{0, 0}, "Encontrada", &P::blue, 0}, {{0, 1}, "Encontrada", &P::blue, 0}},
     0},
    {"RedFindsAPairInRedAndAVersusMissHasNoErrorSound",
     2,
     {{{0, 0}, 0}, {{1, 0}, 1.2}, {{1, 0}, 0}, {{1, 1}, 0.5}},
     {{{1, 0}, "Encontrada", &P::red, 1}, {{1, 1}, "Encontrada", &P::red, 1}, {{0, 0}, "Dorso", nullptr, -1}},
     0},
};

class CardLookTest : public BoardTest, public testing::WithParamInterface<LookCase> {};

// Checks each look twice, in the state the card exposes and in the nodes that draw it, so the two
// cannot drift apart unnoticed.
TEST_P(CardLookTest, EachCardShowsWhatItIsInTheDump) {
    const LookCase& c = GetParam();
    auto& t = Dealt(kBoard, c.jugadores);
    const ui::Palette& colors = ui::style().colors;
    if (c.jugadores == 2) t.ColorJugador = {colors.blue, colors.red};  // as the versus screen sets them
    RunSeconds(1.0);  // the deal is over
    // The log is emptied after the deal so that only sounds caused by the steps are counted below.
    engine->audio().ClearPlayed();
    for (const Step& s : c.steps) {
        Tap(t, s.tap);
        if (s.wait > 0) RunSeconds(s.wait);
    }
    for (const Looks& want : c.looks) {
        const board::MemoryCard* card = t.cardBoard(want.cell.columna, want.cell.fila);
        ASSERT_NE(card, nullptr);
        SCOPED_TRACE(card->node().name());
        nlohmann::json state;
        card->ExposeState(state);
        EXPECT_EQ(state["aspecto"], want.aspecto);
        EXPECT_EQ(state["ladoPareja"], want.lado);
        // A missing colour stands for a plain back: the exposed colour must then be empty and the
        // ring hidden. It also guards the lookups below, since a null member pointer must not be
        // applied to the palette.
        const bool down = want.color == nullptr;
        EXPECT_EQ(state["colorAspecto"], down ? "" : Hex(colors.*want.color));
        // And it is drawn so: a ring in that colour, the check only on a found card.
        const engine::Node* marco = card->node().Find("Imagen/Marco");
        const engine::Node* sello = card->node().Find("Imagen/Sello");
        ASSERT_TRUE(marco && sello);
        EXPECT_EQ(marco->activeSelf(), !down);
        if (!down) {
            EXPECT_EQ(marco->GetComponent<engine::SpriteRenderer>()->color(), colors.*want.color);
        }
        EXPECT_EQ(sello->activeSelf(), std::string(want.aspecto) == "Encontrada");
    }
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Error"), c.errorSounds);
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(States, CardLookTest, testing::ValuesIn(kLookCases),
                         [](const auto& param) { return std::string(param.param.name); });

class CardMotionTest : public BoardTest {
protected:
    // The shake moves the "Imagen" child, not the card's own node, so this offset is zero whenever
    // the card is at rest.
    static engine::Vec3 Picture(const board::MemoryCard& card) { return card.node().Find("Imagen")->localPosition(); }
};

// Steps frame by frame from the second tap until the cards turn back, checking the position in
// every frame and noting the widest swing and the first frame with the error sound.
TEST_F(CardMotionTest, AMissShakesAfterItsTurnAndEndsExactlyAtRestBeforeTurningBack) {
    using board::MemoryCard;
    auto& t = Dealt(kBoard);
    RunSeconds(1.0);
    MemoryCard* a = t.cardBoard(0, 0);
    MemoryCard* b = t.cardBoard(1, 0);
    const engine::Vec3 restA = a->node().localPosition(), restB = b->node().localPosition();
    engine->audio().ClearPlayed();
    Tap(*a);
    Tap(*b);
    // Tap returns after the frame in which the touch began, so this is the moment the mismatch was
    // made, and all times below count from it.
    const double shown = Now();
    const double frame = 1.0 / 30;
    float widest = 0;
    double errorAt = -1;
    while (b->isTurned) {
        const double at = Now() - shown;
        for (const MemoryCard* card : {a, b}) {
            const engine::Vec3 p = Picture(*card);
            EXPECT_EQ(p.y, 0.0f);
            // Frames fall on steps of 1/30 s, so the still phase is only checked up to one and a
            // half frames (0.05 s) before the shake is due. After the shake there is no such
            // margin: the offset must be exactly zero.
            if (at < MemoryCard::kShakeStart - 1.5 * frame || at > MemoryCard::kShakeStart + MemoryCard::kShakeSeconds) {
                EXPECT_EQ(p.x, 0.0f) << "at " << at << ": still while turning, exactly at rest once the shake is over";
            }
            widest = std::max(widest, std::abs(p.x));
        }
        EXPECT_EQ(a->node().localPosition(), restA) << "the card itself never moves";
        EXPECT_EQ(b->node().localPosition(), restB);
        const auto sounds = Sounds();
        // The played sounds stay in the log, so only the first frame that contains the error may
        // set the time.
        if (errorAt < 0 && std::count(sounds.begin(), sounds.end(), "Error") > 0) errorAt = at;
        engine->Frame();
    }
    EXPECT_NEAR(Now() - shown, 1.0, frame) << "the mismatch keeps its second";
    // The shake is seen only at frame times and its peak may fall between two of them, hence half
    // the width and not the full one.
    EXPECT_GT(widest, MemoryCard::kShakeWidth / 2);
    EXPECT_FALSE(a->sacudiendo());
    EXPECT_EQ(Picture(*a), (engine::Vec3{0, 0, 0}));
    // The error comes with the shake, once the card-turn sound (on the same source) is over.
    EXPECT_NEAR(errorAt, MemoryCard::kShakeStart, frame);
}

// While the cards are dealt their nodes already stand on their final places; only the picture and
// the marker travel.
TEST_F(CardMotionTest, TheDealFliesFromTheMiddleAndEndsWithEveryCardInPlace) {
    auto& t = MakeBoard();
    t.MostrarCartaNoGirada = true;  // the marker flies with its card
    ASSERT_TRUE(t.initTablero(3, 4, Rows({{0, 1, 2, 3}, {4, 5, 0, 1}, {2, 3, 4, 5}})));
    const std::vector<board::MemoryCard*> cards = t.Cards();
    // Taken before the first frame, so the later exact comparison proves that the deal left the
    // card nodes alone.
    std::vector<engine::Vec3> places;
    for (const board::MemoryCard* card : cards) places.push_back(card->node().position());
    // The marker's resting place is read from a fresh card of the template, so a change of the
    // template needs no change here.
    const engine::Vec3 markerRest = engine->templates()
                                        .Instantiate(board::kCardTemplate)
                                        ->Find("Marcador")
                                        ->localPosition();
    engine->Frame();
    for (const board::MemoryCard* card : cards) {
        EXPECT_TRUE(card->repartiendo());
        const engine::Vec3 picture = card->node().Find("Imagen")->position();
        EXPECT_NEAR(picture.x, t.centro().x, 1.0f) << card->node().name() << " waits on the deck";
        EXPECT_NEAR(picture.y, t.centro().y, 1.0f) << card->node().name();
    }
    // A touch on the board's first frames finds its card where it will rest.
    t.Estado = board::enmEstadoTablero::Activo;
    // Touched after a single frame, while its picture is still on its way; the touch must be
    // tested against the card's node, not against the picture.
    board::MemoryCard* touched = t.cardBoard(3, 0);
    Tap(*touched);
    EXPECT_TRUE(touched->isTurned);
    EXPECT_FALSE(touched->repartiendo()) << "a touched card lands at once";
    // Made inactive again, which also shows that the deal runs to its end on a board that takes no
    // touches.
    t.Estado = board::enmEstadoTablero::Inactivo;

    RunSeconds(board::TableroFichas::kRepartoSeconds + board::MemoryCard::kDealSeconds);
    // Used twice, before and after the board becomes active, as activating it must not move
    // anything. The touched card has been seen and has lost its marker; all others still show
    // theirs.
    auto expectInPlace = [&](const char* when) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const board::MemoryCard& card = *cards[i];
            SCOPED_TRACE(std::string(when) + ": " + card.node().name());
            EXPECT_FALSE(card.repartiendo());
            EXPECT_EQ(card.node().position(), places[i]);
            EXPECT_EQ(card.node().Find("Imagen")->localPosition(), (engine::Vec3{0, 0, 0}));
            EXPECT_EQ(card.node().Find("Imagen")->localScale(), (engine::Vec3{1, 1, 1}));
            EXPECT_EQ(card.node().Find("Marcador")->localPosition(), markerRest);
            EXPECT_EQ(card.node().Find("Marcador")->localScale(), (engine::Vec3{1, 1, 1}));
            EXPECT_EQ(card.markerShown(), &card != touched);
        }
    };
    expectInPlace("the deal is over");
    t.Estado = board::enmEstadoTablero::Activo;
    RunSeconds(0.5);
    expectInPlace("the board is playable");
}

}  // namespace
}  // namespace board_test
