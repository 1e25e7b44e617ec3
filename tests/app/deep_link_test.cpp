// `--screen NAME --param KEY=VALUE`: the deep link brings up services, player data and the
// deck catalogue before the screen opens, as the start-up would.
#include "app/lib/deep_link.h"

#include "app/lib/screens.h"
#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "services/services_manager.h"
#include "session/level_manager.h"
#include "ui/scene_param.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Opens screens through a deep link and notes what was ready at the moment each one opened. SetUp
// installs the listener, Follow runs frames until the link is gone, and the tests then read the
// recorded fields.
class DeepLinkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterScreens(*engine);
        // The checks run inside the event because looking after Follow could not tell a manager
        // that was ready in time from one that became ready later.
        engine->screens().opened.Add([this](const std::string& name) {
            openedAt = engine->time().scaledTime;
            // A manager that is not registered counts as not ready, and a missing catalogue as 0
            // decks, so the test fails on an expectation instead of a null pointer.
            services::ServicesManager* s = services::ServicesManager::Registered();
            servicesReadyWhenOpened = s && s->Disponible();
            data::GlobalDataManager* d = data::GlobalDataManager::Registered();
            dataLoadedWhenOpened = d && d->DatosInicializados();
            decks::ContentManager* c = decks::ContentManager::Registered();
            catalogueWhenOpened = c ? c->Decks.size() : 0;
            opened = name;
        });
    }

    /// Runs the link until its screen was asked for and has opened.
    void Follow(const std::string& screen, const app::ScreenParams& params) {
        const engine::Ref<app::DeepLink> link = app::StartDeepLink(*engine, screen, params);
        // The Ref turns false once the link has removed itself. The limit must outlast the
        // fifteen-second wait tested below: 15 / 1200 means frames have to advance at least 0.0125
        // s each.
        for (int i = 0; i < 1200 && link; ++i) engine->Frame();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(link) << "the link did not finish";
        engine->Frame();
    }

    std::string opened;
    double openedAt = -1;
    bool servicesReadyWhenOpened = false;
    bool dataLoadedWhenOpened = false;
    std::size_t catalogueWhenOpened = 0;
};

TEST_F(DeepLinkTest, BringsUpWhatTheStartUpWouldThenOpensTheScreenWithItsParameters) {
    Follow("Progresivo", {{"t_juego", "rapido"}, {"tema", "c_animales"}, {"nivel", "2"}});
    EXPECT_EQ(opened, "Progresivo");
    EXPECT_TRUE(servicesReadyWhenOpened);
    EXPECT_TRUE(dataLoadedWhenOpened);
    EXPECT_EQ(catalogueWhenOpened, 17u);
    EXPECT_EQ(ui::SceneParam::getParam("t_juego"), "rapido");
    EXPECT_EQ(ui::SceneParam::getParam("tema"), "c_animales");
    EXPECT_EQ(ui::SceneParam::getParam("nivel"), "2");
    EXPECT_EQ(engine->FindNode("DeepLink"), nullptr) << "the link removes itself";

    auto* lm = engine->FindNode("LevelManager")->GetComponent<session::LevelManager>();
    // Play starts some frames after the screen opens, so this waits up to 300 frames for the
    // active state before reading the level.
    for (int i = 0; i < 300 && lm->EstadoJuego != session::enmEstadoJuego::Activo; ++i) engine->Frame();
    EXPECT_EQ(lm->codNivelLog(), 10002);
    ASSERT_NE(lm->tablero.get(), nullptr);
}

TEST_F(DeepLinkTest, WithoutParametersTheScreenParametersStayAsTheyWere) {
    // Set beforehand to show that a link with an empty parameter list neither clears nor replaces
    // existing values.
    ui::SceneParam::setParam("nivel", "7");
    Follow("EngineTest", {});
    EXPECT_EQ(opened, "EngineTest");
    EXPECT_EQ(ui::SceneParam::getParam("nivel"), "7");
}

TEST_F(DeepLinkTest, GoesOnWithoutAnalyticsAfterFifteenSeconds) {
    // Must be set before Follow, which starts the link and its wait for the services.
    ASSERT_TRUE(engine->settings().Set("analytics.available", false));
    const double start = engine->time().scaledTime;
    Follow("EngineTest", {});
    EXPECT_EQ(opened, "EngineTest");
    EXPECT_FALSE(servicesReadyWhenOpened);
    EXPECT_TRUE(dataLoadedWhenOpened);
    // The lower bound proves the link waited the full time; the upper one leaves half a second for
    // the rest of the opening. openedAt is taken in the event, so the extra frame in Follow does
    // not count.
    EXPECT_GE(openedAt - start, 15.0);
    EXPECT_LT(openedAt - start, 15.5);
}

}  // namespace
