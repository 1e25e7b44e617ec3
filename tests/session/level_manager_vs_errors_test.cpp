/*
 * Checks that the two-player screen refuses to start when its deck cannot be loaded or its level
 * text names no board. In both cases the state must stay PreActivo, with no board and no
 * countdown, and the load-error panel is the only way on. A deck failure offers both retry and
 * home, a bad level only home. A crash report is due only for a deck that the catalogue knows.
 */
#include "tests/session/versus_fixture.h"

namespace {

using session::enmEstadoJuego;
using versus_test::VersusTest;

constexpr const char* kPanel = "MainCanvas/MenuErrorCarga";

struct TemaFallido {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* tema;
    const char* report;  ///< the crash report, or null when none is due
};

class VersusLoadErrorTest : public VersusTest, public testing::WithParamInterface<TemaFallido> {};

TEST_P(VersusLoadErrorTest, ShowsTheLoadErrorPanelAndDealsNothing) {
    const TemaFallido& c = GetParam();
    Open("2", c.tema);
    // Loading takes an unknown number of frames, so the loop waits for the panel, but gives up
    // after 300 to let a failure end the test.
    for (int i = 0; i < 300 && !Shown(kPanel); ++i) engine->Frame();

    ASSERT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Caja/BotonReintentar"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Caja/BotonInicio"));
    EXPECT_FALSE(Shown("MainCanvas/ContadorPanel"));
    // Leaves time for a late countdown or deal to show up before their absence is checked.
    RunSeconds(4);
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::PreActivo);
    EXPECT_EQ(Lm()->tablero(), nullptr);
    if (c.report)
        EXPECT_EQ(NonFatalReports(), std::vector<std::string>{c.report});
    else
        EXPECT_TRUE(NonFatalReports().empty());

    // The back key leaves the panel where it is.
    Back();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown("MainCanvas/UIPauseGame"));
}

INSTANTIATE_TEST_SUITE_P(
    Decks, VersusLoadErrorTest,
    testing::Values(TemaFallido{"NotYetDownloaded", "c_ropa",
                                "No se pudo cargar el tema: c_ropa. El estado es: DescargaPendiente"},
                    TemaFallido{"Missing", "", nullptr}, TemaFallido{"NotInTheCatalogue", "c_inexistente", nullptr},
                    TemaFallido{"OtherLetterCase", "C_Animales", nullptr}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(VersusTest, TheLoadErrorButtonsRetryTheScreenOrGoBackToTheMenu) {
    // No content host at all: the download the retry starts fails too.
    ASSERT_TRUE(engine->settings().Set("content.host", "file://" + (dir / "no-host").string()));
    Open("2", "c_ropa");
    for (int i = 0; i < 300 && !Shown(kPanel); ++i) engine->Frame();
    ASSERT_TRUE(Shown(kPanel));
    // Cleared here so that the two beeps counted below belong to the two clicks.
    engine->audio().ClearPlayed();

    Click(std::string(kPanel) + "/Caja/BotonInicio");
    RunFrames(1);
    EXPECT_TRUE(log.Contains("cannot load screen 'Menu'"));
    EXPECT_EQ(opened.size(), 1u);

    Click(std::string(kPanel) + "/Caja/BotonReintentar");
    RunFrames(1);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(ButtonBeeps(), 2);
    for (int i = 0; i < 300 && !Shown(kPanel); ++i) engine->Frame();
    EXPECT_TRUE(Shown(kPanel));
    // One report for the first attempt and one for the retry: each failed load is reported anew.
    EXPECT_EQ(NonFatalReports().size(), 2u);
}

class VersusBadLevelTest : public VersusTest, public testing::WithParamInterface<const char*> {};

TEST_P(VersusBadLevelTest, StopsTheSetUpWithAClearErrorAndOffersTheWayBack) {
    Open(GetParam());
    RunSeconds(4);
    EXPECT_TRUE(Lm()->nivelInvalido());
    EXPECT_EQ(Lm()->tablero(), nullptr);
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::PreActivo);
    bool logged = false;
    for (const auto& m : log.Messages(engine::LogLevel::Error))
        logged = logged || m.rfind("JuegoMultijugador: no board to deal: ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Caja/BotonReintentar"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Caja/BotonInicio"));
    EXPECT_FALSE(Shown("MainCanvas/ContadorPanel"));
    EXPECT_TRUE(NonFatalReports().empty());
}

// "3x" and " 3" contain a valid number but must be refused as a whole, and the last value is too
// large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Nivel, VersusBadLevelTest,
                         testing::Values("", "0", "-1", "abc", "3x", " 3", "25", "99999999999"));

}  // namespace
