/*
 * Takes the panel shown for a deck that is still to be downloaded through a retry and checks the
 * state it ends in. The tests cover a retry that downloads every deck, one that finds no network
 * until later, and one whose host is down. Each opens the panel through OpenPanel, starts the
 * retry, then runs frames until the panel gives up or a deck screen opens.
 */
#include "tests/decks/selection_fixture.h"

#include <filesystem>

namespace {

using data::enmTipoJuego;
using decks::enmDeckStatus;
using decks_test::SelectionTest;

class NoInternetTest : public SelectionTest {
protected:
    // Opens `screen` and the panel through a deck that is still to be downloaded.
    void OpenPanel(const std::string& screen) {
        Open(screen);
        Deck("c_banderas")->DeckSelect();
        RunSeconds(0.3);  // it fades in
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(PanelShown());
    }
    enmDeckStatus State(const std::string& key) {
        // The result of Find is used unchecked, so `key` must be in the catalogue that SetUp
        // built.
        return decks::ContentManager::Instance().Decks.Find(key)->Estado;
    }
};

TEST_F(NoInternetTest, ARetryFromTheVersusDecksFetchesAndReopensTheQuickDecksKeepingTheGameType) {
    // Set by hand because the screen is opened directly; TearDown puts JuegoRapido back for the
    // next test.
    data::GlobalDataManager::SetTipoJuegoSeleccionado(enmTipoJuego::Multiplayer);
    OpenPanel(ui::screen::kDeckMulti);
    decks::MenuNoInternet* panel = Panel();
    panel->Reintentar();
    EXPECT_TRUE(panel->block);
    EXPECT_FALSE(panel->RetryButton->activeSelf());
    EXPECT_TRUE(panel->Wait->activeSelf());
    panel->CloseMenu();  // refused while the retry runs
    EXPECT_TRUE(PanelShown());

    // The pass's progress climbs while the player waits.
    float last = 0;
    bool climbed = false;
    // The cap turns a retry that never ends into a failed check below instead of a hang.
    for (int i = 0; i < 3000 && engine->screens().currentName() == ui::screen::kDeckMulti; ++i) {
        // Null means there is no progress to compare in this frame.
        if (const decks::DownloadProgress* p = Panel()->progreso()) {
            EXPECT_GE(p->Fraction(), last);
            if (!climbed && p->Fraction() > 0 && p->Fraction() < 1) {
                climbed = true;
                Shot("decks_no_internet_downloading.png");
            }
            last = p->Fraction();
            EXPECT_EQ(p->decksTotal, 10);
        }
        engine->Frame();
    }
    EXPECT_TRUE(climbed);
    ASSERT_EQ(engine->screens().currentName(), ui::screen::kDeck);
    engine->Frame();
    EXPECT_EQ(data::GlobalDataManager::TipoJuegoSeleccionado(), enmTipoJuego::Multiplayer);
    EXPECT_TRUE(Deck("c_banderas")->LevelDownloaded);
    // Ten decks of two images each make 10 * 2 = 20 requests, so a file fetched twice would show
    // here.
    EXPECT_EQ(server.requests(), 20);

    // The next choices still lead to a versus game.
    SetSound(false);
    Deck("c_banderas")->DeckSelect();
    engine->Frame();
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kNivelMulti);
}

TEST_F(NoInternetTest, WithoutANetworkTheRetryTestsElevenTimesOverTenSecondsAndGivesTheButtonBack) {
    Configure("no");
    OpenPanel(ui::screen::kDeck);
    decks::MenuNoInternet* panel = Panel();
    Tap("MainCanvas/No_Internet_Master/Caja/BotonReintentar");  // the two taps' frames count too
    EXPECT_TRUE(panel->block);
    Tap("MainCanvas/No_Internet_Master/Caja/BotonCerrar");  // refused: a retry runs
    EXPECT_TRUE(PanelShown());
    // Each tap runs two frames, so these 9.8 seconds begin a little way into the retry. The block
    // must outlast them and be gone 0.2 seconds later, which places the end near ten seconds.
    RunSeconds(9.8);
    EXPECT_TRUE(panel->block);
    EXPECT_FALSE(panel->RetryButton->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(panel->block);
    EXPECT_TRUE(panel->RetryButton->activeSelf());
    EXPECT_FALSE(panel->Wait->activeSelf());
    nlohmann::json state;
    panel->ExposeState(state);
    EXPECT_EQ(state["pruebasRed"], 11);
    EXPECT_EQ(state["block"], false);
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kDeck);
    EXPECT_FALSE(log.Contains("DescargaDecksPendientes - Inicio"));
    EXPECT_EQ(server.requests(), 0);
    Tap("MainCanvas/No_Internet_Master/Caja/BotonCerrar");  // allowed once nothing runs
    EXPECT_FALSE(PanelShown());
    panel->node().SetActive(true);

    // A network that comes back during the waits is used at once.
    panel->Reintentar();
    // Three seconds is well inside the ten, so the retry is still testing when the network
    // returns.
    RunSeconds(3);
    Configure("yes");
    // OpenPanel already recorded kDeck here; without clearing it the loop would end at once.
    opened.clear();
    for (int i = 0; i < 3000 && opened.empty(); ++i) engine->Frame();
    EXPECT_EQ(opened, std::vector<std::string>{ui::screen::kDeck});
    EXPECT_EQ(State("c_banderas"), enmDeckStatus::Disponible);
}

TEST_F(NoInternetTest, AHostThatIsDownLeavesTheDeckToDownloadAfterTheScreenReopens) {
    // The network setting stays "yes", so the retry gets past its network test and fails at the
    // downloads.
    server.Stop();
    OpenPanel(ui::screen::kDeck);
    Panel()->Reintentar();
    bool reopened = false;
    // The retry reopens the screen it started from, so the current name cannot show it; only the
    // opened event can.
    const auto token = engine->screens().opened.Add([&](const std::string& s) { reopened = s == ui::screen::kDeck; });
    for (int i = 0; i < 30 * 60 && !reopened; ++i) engine->Frame();
    // The handler refers to a local, so it is removed before the ASSERT can leave the test.
    engine->screens().opened.Remove(token);
    ASSERT_TRUE(reopened);
    engine->Frame();
    EXPECT_FALSE(Deck("c_banderas")->LevelDownloaded);
    EXPECT_TRUE(Deck("c_banderas")->Download->activeSelf());
    EXPECT_EQ(State("c_banderas"), enmDeckStatus::DescargaPendiente);
    EXPECT_TRUE(log.Contains("No se puede descargar el tema 'c_banderas' - "));
    EXPECT_FALSE(PanelShown());
}

}  // namespace
