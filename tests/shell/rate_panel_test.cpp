// The rating prompt's buttons and stars, the promotion panel's buttons and the menu music.
#include "data/global_data_manager.h"
#include "engine/audio/audio_source.h"
#include "shell/musica_menu.h"
#include "shell/sound_manager.h"
#include "shell/store_pages.h"
#include "tests/shell/menu_fixture.h"
#include "tests/shell/menu_music.h"

namespace menu_test {
namespace {

// Adds two shortcuts to the menu fixture: one reads the last page sent to the browser, the other
// brings up the rating prompt without meeting the conditions for it.
class RatePanelTest : public MenuTest {
protected:
    // The headless backend records the address, so nothing is really opened. The reference points
    // into the current engine's backend and must not be kept across NewRun.
    const std::string& Opened() const {
        return static_cast<engine::HeadlessBackend&>(engine->backend()).lastOpenedURL();
    }
    shell::UIRateApp& Prompt() {
        auto& rate = Part<shell::UIRateApp>();
        rate.node().SetActive(true);
        return rate;
    }
};

TEST_F(RatePanelTest, RateNowOpensTheStorePageAndNeverAsksAgain) {
    StartServices({{"partidas_rate", 0}});
    OpenMenu();
    engine->audio().ClearPlayed();
    Prompt().RateNow();
    EXPECT_EQ(engine->audio().played().size(), 1u) << "the beep";
    EXPECT_FALSE(Shown("PanelRateApp"));
    EXPECT_EQ(Opened(), shell::StorePage(shell::kStoreApp));
    EXPECT_FALSE(Manager().RateApp());
    EXPECT_EQ(Count("RateAppNow"), 1);
    // A new run on the same data folder has to read the answer from what was saved, so a change
    // held only in memory would fail.
    NewRun();
    EXPECT_FALSE(Manager().RateApp()) << "saved";
    EXPECT_FALSE(Manager().MuestraRate());
}

TEST_F(RatePanelTest, DontRateDeclinesForGoodWithoutTheStore) {
    StartServices({{"partidas_rate", 0}});
    OpenMenu();
    Prompt().DontRate();
    EXPECT_FALSE(Shown("PanelRateApp"));
    // No page was opened, which is what sets declining apart from RateNow; both turn the prompt
    // off for good.
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Count("DontRateApp"), 1);
    NewRun();
    EXPECT_FALSE(Manager().RateApp());
}

// Choosing star n lights the first n, so 3 gives "***..". The send button starts locked and is
// unlocked by the first choice; going back to 0 darkens the stars but does not lock it again.
TEST_F(RatePanelTest, StarsLightUpToTheChosenOneAndUnlockTheSendButton) {
    OpenMenu();
    Prompt();
    auto& stars = Part<shell::RateStars>();
    ASSERT_EQ(stars.Estrellas.size(), 5u);
    EXPECT_FALSE(stars.BotonEnviar->interactable()) << "locked until a star is chosen";
    const auto lit = [&] {
        std::string on;
        for (const auto& s : stars.Estrellas) on += s->Valor() ? '*' : '.';
        return on;
    };
    stars.SetValor(3);
    EXPECT_EQ(lit(), "***..");
    EXPECT_EQ(stars.ValorEstrellas, 3);
    EXPECT_TRUE(stars.BotonEnviar->interactable());
    stars.SetValor(5);
    EXPECT_EQ(lit(), "*****");
    stars.SetValor(0);
    EXPECT_EQ(lit(), ".....");
    EXPECT_TRUE(stars.BotonEnviar->interactable());
}

// The panel takes its number from the menu when it is opened, so each case changes the menu's
// number first. Numbers 0, 1 and 2 have their own game, and 7, which is beyond them, leads to the
// same one as 2.
TEST_F(RatePanelTest, ThePromotionPanelOpensTheGamesStorePageAfterTheBeep) {
    StartServices({{"game_promotion", 2}});
    shell::MenuManager& menu = OpenMenu();
    struct Case {
        int promotion;
        const char* code;
        const char* page;
    };
    for (const Case c : {Case{0, "QA", shell::kStoreQA}, Case{1, "QB", shell::kStoreQB}, Case{2, "QC", shell::kStoreQC},
                         Case{7, "QC", shell::kStoreQC}}) {
        menu.gamePromotion = c.promotion;
        menu.OpenMoreGames();
        auto& panel = Part<shell::MenuMoreGames>();
        EXPECT_EQ(panel.gamePromotion, c.promotion);
        panel.LoadMasJuegos();
        EXPECT_TRUE(Shown("MoreGames")) << "waits for the beep";
        // The page opens and the panel closes only after the beep, so the wait is the beep's
        // length and 0.1 s more.
        RunSeconds(shell::SoundManager::Instance().ButtonSoundLength() + 0.1);
        EXPECT_FALSE(Shown("MoreGames"));
        EXPECT_EQ(Opened(), shell::StorePage(c.page));
        EXPECT_EQ(Last("MasJuegos")["params"]["prom_juego"], c.code);
    }
    menu.OpenMoreGames();
    Manager().SetGameSound(false);
    Part<shell::MenuMoreGames>().Close();
    EXPECT_FALSE(Shown("MoreGames")) << "at once with sound off";
}

// The first music node moves under the persistent root and so outlives its screen. Loading the
// screen again builds a second node, which finds the first registered and removes itself. Without
// that, two tunes would play over each other.
TEST_F(RatePanelTest, TheMenuMusicPlaysOnceAndSurvivesScreenChanges) {
    engine->screens().Register("ConMusica", AddMenuMusic);
    engine->screens().Load("ConMusica");
    RunFrames(2);
    shell::MusicaMenu* first = shell::MusicaMenu::Registered();
    ASSERT_NE(first, nullptr);
    engine->screens().Load("Otra");
    RunFrames(2);
    engine->screens().Load("ConMusica");
    RunFrames(2);
    EXPECT_EQ(shell::MusicaMenu::Registered(), first);
    EXPECT_EQ(engine->persistentRoot().GetComponentsInChildren<shell::MusicaMenu>().size(), 1u);
    EXPECT_EQ(engine->screens().currentRoot()->Find("MusicaMenu"), nullptr) << "the later one removed itself";
    int starts = 0;
    // Each comparison adds 1 for a match, so the sum is the number of times the tune was started.
    for (const auto& p : engine->audio().played()) starts += p.clip == "Music/menu";
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace menu_test
