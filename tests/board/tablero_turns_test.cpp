// Two sides: mismatch timing, the turn passing, a pair keeping the side, and the turn timer.
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

// Equal numbers sit in the same column: (0, 0) and (0, 1) are a pair, (0, 0) and (1, 0) a
// mismatch.
const board::Grid<int> kBoard = Rows({{0, 1, 2}, {0, 1, 2}});

class BoardTurnsTest : public BoardTest {};

TEST_F(BoardTurnsTest, MismatchTurnsBackAtOneSecondAndPassesTheTurnAtOnePointOne) {
    auto& t = Dealt(kBoard, 2);
    // Each event is kept with its game time, so both the order and the delay can be checked.
    std::vector<std::pair<std::string, double>> events;
    t.FinJugada.Add([&](int side) { events.emplace_back("FinJugada " + std::to_string(side), Now()); });
    t.InicioTurno.Add([&](int side) { events.emplace_back("InicioTurno " + std::to_string(side), Now()); });
    board::MemoryCard* a = t.cardBoard(0, 0);
    board::MemoryCard* b = t.cardBoard(1, 0);
    Tap(*a);
    Tap(*b);
    // The second card is up from here on; the 1.0 s and 1.1 s limits are measured from this
    // moment.
    const double shown = Now();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "FinJugada 0");
    EXPECT_TRUE(t.isTurning());

    double back = -1;
    // Goes frame by frame to see that both cards stay up for the whole second. The small margin
    // keeps a rounding error just below 1.0 from adding a pass in which the cards are already
    // down.
    while (Now() - shown < 1.0 - 1e-6) {
        EXPECT_TRUE(a->isTurned && b->isTurned) << "at " << Now() - shown;
        engine->Frame();
    }
    back = Now() - shown;
    EXPECT_FALSE(a->isTurned);
    EXPECT_FALSE(b->isTurned);
    EXPECT_FALSE(t.isTurning());
    EXPECT_NEAR(back, 1.0, 1.0 / 30);

    // Between 1.0 s and 1.1 s a touch opens the next move, still for side 0.
    Tap(*t.cardBoard(2, 0));
    EXPECT_EQ(t.primeraCarta(), t.cardBoard(2, 0));
    EXPECT_EQ(t.jugadorActual(), 0);
    // The new touch has raised no event: the turn has not passed yet, although the cards are back.
    ASSERT_EQ(events.size(), 1u);

    // Runs past 1.1 s; the tolerance of one thirtieth of a second allows for the step falling on a
    // frame.
    RunSeconds(0.2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "InicioTurno 1");
    EXPECT_NEAR(events[1].second - shown, 1.1, 1.0 / 30);
    EXPECT_EQ(t.jugadorActual(), 1);
}

TEST_F(BoardTurnsTest, APairKeepsTheSideAndScoresOne) {
    auto& t = Dealt(kBoard, 2);
    int turns = 0;
    // Counts turn starts: the miss of side 0 gives one, and the pair of side 1 must add none.
    t.InicioTurno.Add([&](int) { ++turns; });
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    // Longer than the 1.1 s after which a mismatch hands over the turn.
    RunSeconds(1.2);
    ASSERT_EQ(t.jugadorActual(), 1);
    Tap(t, {2, 0});
    Tap(t, {2, 1});
    RunSeconds(1.2);
    EXPECT_EQ(t.jugadorActual(), 1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(t.Jugador[0].Puntos, 0);
    EXPECT_EQ(t.Jugador[1].Puntos, 1);
    EXPECT_EQ(t.Jugador[0].Movimientos, 1);
    EXPECT_EQ(t.Jugador[1].Movimientos, 1);
}

TEST_F(BoardTurnsTest, TouchesWhileAMismatchIsShownOrOnAFaceUpCardChangeNothing) {
    auto& t = Dealt(kBoard, 1);
    Tap(t, {0, 0});
    Tap(t, {0, 0});  // the same card again: it is face up
    EXPECT_EQ(t.Jugador[0].Movimientos, 0);
    EXPECT_EQ(t.primeraCarta(), t.cardBoard(0, 0));
    Tap(t, {1, 0});
    Tap(t, {2, 0});  // during the mismatch
    EXPECT_FALSE(t.cardBoard(2, 0)->isTurned);
    // One move from four touches: the repeated touch and the one during the mismatch count for
    // nothing.
    EXPECT_EQ(t.Jugador[0].Movimientos, 1);
}

TEST_F(BoardTurnsTest, FinTiempoTurnoEndsAHalfMoveAndPassesTheTurn) {
    auto& t = Dealt(kBoard, 2);
    std::vector<int> turns;
    t.InicioTurno.Add([&](int side) { turns.push_back(side); });
    Tap(t, {0, 0});
    // Called directly, as if the turn time had run out with one card up: the card goes back, the
    // half move is forgotten and side 1 starts at once.
    t.FinTiempoTurno();
    EXPECT_FALSE(t.cardBoard(0, 0)->isTurned);
    EXPECT_EQ(t.primeraCarta(), nullptr);
    EXPECT_EQ(turns, std::vector<int>{1});

    // While a mismatch is on show the timer does nothing.
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    t.FinTiempoTurno();
    EXPECT_TRUE(t.cardBoard(0, 0)->isTurned);
    EXPECT_EQ(turns, std::vector<int>{1});
    // The mismatch finishes by its own delay, so the turn passes once, back to side 0, and not a
    // second time for the timer.
    RunSeconds(1.2);
    EXPECT_EQ(turns, (std::vector<int>{1, 0}));
}

TEST_F(BoardTurnsTest, TimeCountsForTheSideToMoveOnlyWhileActive) {
    auto& t = Dealt(kBoard, 2);
    // Later values are compared with this one, so time counted before this point does not matter.
    const float before = t.Jugador[0].Tiempo;
    RunSeconds(1.0);
    EXPECT_NEAR(t.Jugador[0].Tiempo - before, 1.0f, 1e-3f);
    t.Estado = board::enmEstadoTablero::Inactivo;
    RunSeconds(1.0);
    EXPECT_NEAR(t.Jugador[0].Tiempo - before, 1.0f, 1e-3f);
    t.Estado = board::enmEstadoTablero::Activo;
    // Measured instead of assumed to be 0.5 s, so any time the taps take is included in the
    // expected value.
    const double resumed = Now();
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    RunSeconds(0.5);  // the mismatch on show still counts
    EXPECT_NEAR(t.Jugador[0].Tiempo - before, 1.0 + (Now() - resumed), 1e-3);
    RunSeconds(1.0);  // the turn passed at 1.1 s
    // About 1.5 s have run since the second card and the turn passed at 1.1 s, which leaves side 1
    // some 0.4 s; 0.3 leaves room for frame steps.
    EXPECT_GT(t.Jugador[1].Tiempo, 0.3f);
    EXPECT_EQ(t.Jugador[1].Movimientos, 0);
}

TEST_F(BoardTurnsTest, DelayedStepsRunWhileTheBoardIsInactive) {
    auto& t = Dealt(kBoard, 2);
    int turns = 0;
    t.InicioTurno.Add([&](int) { ++turns; });
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    // Set while the mismatch is still waiting, so both the turning back and the change of turn
    // fall due on an inactive board.
    t.Estado = board::enmEstadoTablero::Inactivo;
    RunSeconds(1.2);
    EXPECT_FALSE(t.cardBoard(0, 0)->isTurned);
    EXPECT_EQ(turns, 1);

    // Only the time scale stops them.
    t.Estado = board::enmEstadoTablero::Activo;
    Tap(t, {0, 0});
    Tap(t, {1, 0});
    // With the scale at 0 the waiting steps are held, not dropped: the cards are still up after
    // the run and go back once the scale is 1 again.
    engine->SetTimeScale(0);
    RunSeconds(2);
    EXPECT_TRUE(t.cardBoard(0, 0)->isTurned);
    engine->SetTimeScale(1);
    RunSeconds(1.2);
    EXPECT_FALSE(t.cardBoard(0, 0)->isTurned);
}

}  // namespace
}  // namespace board_test
