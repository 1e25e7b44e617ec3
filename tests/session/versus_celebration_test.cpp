// The versus screen on a first run (a deck still downloading is waited for) and at the end
// of its board (the celebration plays over the last pair while the results, open at once,
// wait to come in).
#include "tests/session/loopback_decks.h"
#include "tests/session/versus_fixture.h"

#include "engine/ui/canvas_group.h"
#include "session/celebracion.h"

namespace {

using versus_test::VersusTest;

TEST_F(VersusTest, TheLastPairIsCelebratedBeforeTheResultsComeIn) {
    Play("1");
    PlayOut(4, 2);
    ASSERT_EQ(Lm()->EstadoJuego(), session::enmEstadoJuego::Terminado);
    ASSERT_TRUE(Shown("MainCanvas/UIGameOverVs"));
    auto* celebracion = Find("MainCanvas/Celebracion")->GetComponent<session::Celebracion>();
    auto* grupo = Find("MainCanvas/UIGameOverVs")->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(celebracion->celebrando());
    EXPECT_TRUE(celebracion->Destellos[0]->activeInHierarchy());
    EXPECT_TRUE(celebracion->Destellos[1]->activeInHierarchy());
    EXPECT_EQ(grupo->alpha(), 0);
    RunSeconds(1.0);
    EXPECT_FALSE(celebracion->celebrando());
    EXPECT_EQ(grupo->alpha(), 1);
    // Its buttons answer as soon as it is there.
    Click("MainCanvas/UIGameOverVs/Caja/BotonRematch");
    RunFrames(1);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(VersusTest, ADeckStillDownloadingIsWaitedForThenTheCountdownRuns) {
    testing_support::LoopbackDecks host;
    host.Configure(*engine);
    host.Fault("c_ropa", testing_support::HttpFault::Drip, 1);
    decks::ContentManager::Instance().InitContent();
    Open("1", "c_banderas");
    RunFrames(1);
    EXPECT_TRUE(Shown("MainCanvas/EsperaTema"));
    EXPECT_EQ(Lm()->tablero(), nullptr);
    UntilDealt();
    EXPECT_FALSE(Shown("MainCanvas/EsperaTema"));
    EXPECT_FALSE(Shown("MainCanvas/MenuErrorCarga"));
    EXPECT_EQ(Lm()->EstadoJuego(), session::enmEstadoJuego::PreActivo) << "the countdown comes first";
    RunSeconds(3.1);
    EXPECT_EQ(Lm()->EstadoJuego(), session::enmEstadoJuego::Activo);
    EXPECT_TRUE(NonFatalReports().empty());
}

}  // namespace
