// Pictures of the versus screen for a person to look at, kept as test artifacts.
#include "tests/session/versus_fixture.h"

#include <filesystem>

namespace {

using versus_test::VersusTest;

class VersusScreenshotTest : public VersusTest {};

TEST_F(VersusScreenshotTest, CountdownGameInProgressAndResults) {
    Open("3");
    UntilDealt();
    RunSeconds(1.6);
    Shot("versus_countdown.png");

    for (int i = 0; i < 200 && Lm()->EstadoJuego() != session::enmEstadoJuego::Activo; ++i) engine->Frame();
    FindPair();
    FindPair();
    Miss();
    FindPair();
    const auto siguiente = Pendientes().begin()->second;
    Tap(*siguiente[0]);  // red has one card up
    RunSeconds(0.5);
    Shot("versus_in_progress.png");

    Tap(*siguiente[1]);
    for (int i = 0; i < 6; ++i) FindPair();
    RunSeconds(0.6);
    ASSERT_TRUE(Shown("MainCanvas/UIGameOverVs"));
    Shot("versus_results.png");
}

TEST_F(VersusScreenshotTest, LoadError) {
    Open("2", "c_ropa");
    for (int i = 0; i < 300 && !Shown("MainCanvas/MenuErrorCarga"); ++i) engine->Frame();
    RunSeconds(0.5);
    Shot("versus_load_error.png");
}

}  // namespace
