// The main menu's rules: sessions, the rating prompt, the promotion, the back key, the game
// types with the button-sound delay, sharing and quitting.
#include "data/enm_tipo_juego.h"
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "engine/core/log.h"
#include "platform/share/share_sheet.h"
#include "shell/menu_screen.h"
#include "shell/sound_manager.h"
#include "shell/store_pages.h"
#include "ui/screen_names.h"
#include "tests/shell/menu_fixture.h"

#include <SDL.h>

#include <filesystem>

namespace menu_test {
namespace {

using data::pref::CANT_INICIOS_RATE;
using data::pref::CANT_SESSION;
using data::pref::MAS_JUEGOS_POPUP;

// Each row is one run of the app. NewRun makes a new engine on the same data folder, the stored
// count is seeded, and the first menu opening raises it. The rows pick the edges: 4 becomes 5 and
// 9 becomes 10, which send an event; 49 becomes 50 without one; and 50 stays 50, because the count
// stops there.
TEST_F(MenuTest, CountsOneSessionPerRunAndSendsTheFifthAndTenth) {
    struct Run {
        int before, after;
        const char* event;  // sent at this run's first menu opening, or null
    };
    for (const Run run : {Run{0, 1, nullptr}, Run{4, 5, "Session_5"}, Run{9, 10, "Session_10"}, Run{49, 50, nullptr},
                          Run{50, 50, nullptr}}) {
        NewRun();
        StartServices();
        engine->preferences().SetInt(CANT_SESSION, run.before);
        // These totals are taken before the menu opens, so events logged by earlier rows can't
        // count towards this one.
        const int sessionEvents = Count("Session_5") + Count("Session_10");
        const int views = Count("screen_view");
        OpenMenu();
        EXPECT_EQ(Pref(CANT_SESSION), run.after) << run.before;
        // The stored copy is read as well as the live value, so a count kept only in memory would
        // fail here. The default of -1 tells a missing key from a count of 0.
        EXPECT_EQ(StoredPreferences().value(CANT_SESSION, -1), run.after) << "saved at once";
        OpenMenu();  // a second visit in the same run counts nothing
        EXPECT_EQ(Pref(CANT_SESSION), run.after);
        // The difference is taken after both visits, so an event sent again by the second opening
        // would give 2 and fail.
        EXPECT_EQ(Count("Session_5") + Count("Session_10") - sessionEvents, run.event ? 1 : 0) << run.before;
        if (run.event) {
            EXPECT_FALSE(Last(run.event).is_null());
        }
        EXPECT_EQ(Count("screen_view") - views, 2) << "one per visit";
    }
    const nlohmann::json view = Last("screen_view");
    EXPECT_EQ(view["params"], (nlohmann::json{{"screen_name", "Menu"}, {"screen_class", "MenuManager"}}));
}

// Two conditions decide whether the panel opens: it must be the first visit, and no language may
// be saved yet. The first half meets both and then loses the first one by opening the menu again;
// the second half keeps the first visit but has a language saved.
TEST_F(MenuTest, TheFirstRunWithoutASavedLanguageOpensTheLanguagePanel) {
    StartServices();
    OpenMenu();
    EXPECT_TRUE(Shown("PanelIdioma"));
    Part<shell::UIIdioma>().Hide();
    OpenMenu();
    EXPECT_FALSE(Shown("PanelIdioma")) << "only on the very first visit";

    NewRun();  // a first run whose start-up already saved the device language
    // The data folder still holds what the run above stored, so the mark is put back to 0 to make
    // this a first run again. The saved "de" is then what keeps the panel shut.
    engine->preferences().SetInt(data::pref::FIRST_OPEN, 0);
    Manager().SetIdioma("de");
    OpenMenu();
    EXPECT_FALSE(Shown("PanelIdioma"));
}

// While the player has not answered, each menu opening shows the prompt again and adds one to
// CANT_INICIOS_RATE. The decline button depends on that count: hidden at 1 and 2, active at 3.
TEST_F(MenuTest, TheRatingPromptAddsItsDeclineButtonFromTheThirdShowing) {
    StartServices({{"partidas_rate", 0}});  // the countdown is at 0 from the first run on
    engine::LogCapture log;
    for (int n = 1; n <= 3; ++n) {
        // Clearing the capture makes sure the message found below comes from this opening and not
        // from the one before.
        log.Clear();
        OpenMenu();
        EXPECT_TRUE(log.Contains("Mostrar popup rate app"));
        EXPECT_TRUE(Shown("PanelRateApp")) << n;
        EXPECT_EQ(Pref(CANT_INICIOS_RATE), n);
        EXPECT_EQ(Part<shell::UIRateApp>().btnDontRate->activeSelf(), n >= 3) << n;
        EXPECT_EQ(Last("OpenRateApp")["params"]["Cantidad"], n);
        EXPECT_FALSE(Shown("MoreGames"));
    }
    // "Later" lasts for the rest of this run. The next opening shows no prompt, so the count stays
    // at 3 and does not reach 4.
    Part<shell::UIRateApp>().RateLater();
    EXPECT_FALSE(Shown("PanelRateApp"));
    OpenMenu();
    EXPECT_FALSE(Shown("PanelRateApp")) << "not again in this run after 'later'";
    EXPECT_EQ(Pref(CANT_INICIOS_RATE), 3);
    EXPECT_EQ(Count("RateAppLater"), 1);
}

// The promotion opens by itself when 20 games are finished and its stored flag is still unset. The
// test stops at 19 games to see it stay closed, adds one more to see it open, and then visits
// again to see the flag hold it back.
TEST_F(MenuTest, ThePromotionOpensByItselfOnceAtTwentyGamesAndNeverWithTheRatingPrompt) {
    StartServices({{"game_promotion", 1}, {"partidas_rate", 1000}});
    data::GlobalDataManager& datos = Manager();
    // The rating prompt would take the promotion's place, so it is ruled out by this and by the
    // high partidas_rate.
    datos.SetRateApp(false);
    for (int i = 0; i < 19; ++i) datos.FinNivel(10001, 100, 3, 12);
    OpenMenu();
    EXPECT_EQ(Menu()->gamePromotion, 1);
    EXPECT_TRUE(Shown("Barra/OpenMoreGames"));
    const auto* icono = engine->FindNode("MainCanvas/SafeArea/Contenido/Barra/OpenMoreGames/promIcon")->GetComponent<engine::Image>();
    // The sprite's name is treated as a path, and stem drops the folder and the extension.
    // Promotion 1 must give "promo_qb".
    EXPECT_EQ(std::filesystem::path(icono->sprite()->name()).stem(), "promo_qb");
    EXPECT_FALSE(Shown("MoreGames")) << "19 finished games";

    datos.FinNivel(10001, 100, 3, 12);
    OpenMenu();
    EXPECT_TRUE(Shown("MoreGames"));
    EXPECT_EQ(Part<shell::MenuMoreGames>().gamePromotion, 1);
    EXPECT_EQ(Last("OpenMasJuegosPop")["params"]["event_source"], "on_start");
    // This stored flag is what limits the automatic opening to one per installation. The next
    // opening still has 20 finished games, yet the panel stays closed.
    EXPECT_EQ(StoredPreferences().value(MAS_JUEGOS_POPUP, 0), 1);
    OpenMenu();
    EXPECT_FALSE(Shown("MoreGames")) << "once per installation";
    EXPECT_TRUE(Shown("Barra/OpenMoreGames"));

    // The button opens it any time.
    Menu()->OpenMoreGames();
    EXPECT_TRUE(Shown("MoreGames"));
    EXPECT_EQ(Last("OpenMasJuegosPop")["params"]["event_source"], "porm_button");
}

// Both panels are due here: the rating countdown is at 0 and 20 games are finished. The rating
// prompt wins, and the promotion's flag must stay 0, or its single automatic opening would be used
// up without being seen.
TEST_F(MenuTest, TheRatingPromptKeepsThePromotionFromOpening) {
    StartServices({{"game_promotion", 0}, {"partidas_rate", 0}});
    for (int i = 0; i < 20; ++i) Manager().FinNivel(10001, 100, 3, 12);
    OpenMenu();
    EXPECT_TRUE(Shown("PanelRateApp"));
    EXPECT_FALSE(Shown("MoreGames"));
    EXPECT_EQ(Pref(MAS_JUEGOS_POPUP), 0) << "it stays due for a later visit";
}

// The two halves show different fallbacks. The number -1 matches no icon, so the button is hidden
// and no opening is logged. With the services unavailable the number becomes 0, which has an icon,
// so the button stays.
TEST_F(MenuTest, APromotionNumberOutsideTheIconsHidesTheButtonAndNoServiceMeansGameZero) {
    StartServices({{"game_promotion", -1}});
    OpenMenu();
    EXPECT_FALSE(Shown("Barra/OpenMoreGames"));
    EXPECT_EQ(Count("OpenMasJuegosPop"), 0);

    NewRun();
    StartServicesUnavailable();
    OpenMenu();
    EXPECT_EQ(Menu()->gamePromotion, 0);
    EXPECT_TRUE(Shown("Barra/OpenMoreGames"));
}

// One press closes one layer, the topmost first: language list, then settings. With neither open,
// the key toggles the quit panel, and menuSalirActivo has to change together with the panel's
// node.
TEST_F(MenuTest, TheBackKeyClosesLanguageThenSettingsThenTogglesTheQuitPanel) {
    StartServices();
    shell::MenuManager& menu = OpenMenu();
    // PushBack only queues the press; the frame handles it. Running one frame per press keeps two
    // presses from falling together, so each step can be checked by itself.
    const auto back = [&] {
        engine->input().PushBack();
        engine->Frame();
    };
    menu.OpenSettings();
    Part<shell::SettingsManager>().ShowIdioma();
    engine->Frame();
    back();
    EXPECT_FALSE(Shown("PanelIdioma"));
    EXPECT_TRUE(Shown("menuConfiguracion"));
    back();
    EXPECT_FALSE(Shown("menuConfiguracion"));
    EXPECT_FALSE(Shown("menuSalir"));
    back();
    EXPECT_TRUE(Shown("menuSalir"));
    EXPECT_TRUE(menu.menuSalirActivo);
    back();
    EXPECT_FALSE(Shown("menuSalir"));
    EXPECT_FALSE(menu.menuSalirActivo);

    // Over the rating prompt the back key opens the quit panel and leaves the prompt.
    Part<shell::UIRateApp>().node().SetActive(true);
    back();
    EXPECT_TRUE(Shown("menuSalir"));
    EXPECT_TRUE(Shown("PanelRateApp"));
    // The panel's own close method must lower the flag too, just as the back key does.
    menu.CerrarMenuSalir();
    EXPECT_FALSE(Shown("menuSalir"));
    EXPECT_FALSE(menu.menuSalirActivo);
}

// With sound on, a button plays its beep and leaves both the type and the screen alone until the
// beep ends. With sound off, the type is set inside the call and the screen follows on the next
// frame. Each of the four buttons runs under both settings.
TEST_F(MenuTest, GameTypeButtonsWaitForTheBeepAndSetTheTypeRightBeforeTheChange) {
    StartServices();
    struct Case {
        void (shell::MenuManager::*button)();
        data::enmTipoJuego tipo;
        const char* screen;
    };
    const Case cases[] = {
        {&shell::MenuManager::LoadSceneGame, data::enmTipoJuego::JuegoRapido, "M_Deck"},
        {&shell::MenuManager::LoadSceneGameVs, data::enmTipoJuego::Multiplayer, "M_Deck_Multi"},
        {&shell::MenuManager::LoadSceneGameNiveles, data::enmTipoJuego::Normal, "Menu_Niveles"},
        {&shell::MenuManager::LoadSceneGameOnline, data::enmTipoJuego::Online, "JuegoOnline_Menu"},
    };
    // The checks below look halfway through the beep and again after it, so its length must span
    // several frames. For a 0.2 s beep they fall at 0.1 s and 0.3 s.
    const float beep = shell::SoundManager::Instance().ButtonSoundLength();
    ASSERT_GT(beep, 0.05f);
    for (const bool sound : {true, false}) {
        for (const Case& c : cases) {
            // The previous case ended on another screen, so the menu is built again. For the same
            // reason Menu() is looked up afresh and no reference is kept across cases.
            OpenMenu();
            Manager().SetGameSound(sound);
            // The starting type must differ from the expected one, or the last check would pass
            // with nothing set. It is Multiplayer, except for the Multiplayer case itself, which
            // starts from Normal.
            data::GlobalDataManager::SetTipoJuegoSeleccionado(data::enmTipoJuego::Multiplayer == c.tipo
                                                                  ? data::enmTipoJuego::Normal
                                                                  : data::enmTipoJuego::Multiplayer);
            const data::enmTipoJuego before = data::GlobalDataManager::TipoJuegoSeleccionado();
            engine->audio().ClearPlayed();
            (Menu()->*c.button)();
            if (sound) {
                EXPECT_EQ(data::GlobalDataManager::TipoJuegoSeleccionado(), before) << c.screen;
                EXPECT_EQ(engine->audio().played().size(), 1u);
                RunSeconds(beep * 0.5);
                EXPECT_EQ(engine->screens().currentName(), kScreen) << c.screen << " waits for the beep";
                // The second half of the beep, with 0.1 s more for the screen change to take
                // place.
                RunSeconds(beep * 0.5 + 0.1);
            } else {
                EXPECT_EQ(data::GlobalDataManager::TipoJuegoSeleccionado(), c.tipo) << "at once with sound off";
                EXPECT_TRUE(engine->audio().played().empty());
                engine->Frame();
            }
            EXPECT_EQ(engine->screens().currentName(), c.screen) << "sound " << sound;
            EXPECT_EQ(data::GlobalDataManager::TipoJuegoSeleccionado(), c.tipo);
        }
    }
}

// Pressing a button for an unregistered screen must do three things: keep the current screen, keep
// its MenuManager, and log an error that names the screen.
TEST_F(MenuTest, AGameTypeWhoseScreenDoesNotExistYetLeavesTheMenuOpen) {
    StartEngine();  // a run with the menu as its only screen
    engine->screens().Register(kScreen, shell::BuildMenuScreen);
    // With sound off the button acts at once, so two frames are enough to see the outcome.
    Manager().SetGameSound(false);
    const std::pair<void (shell::MenuManager::*)(), const char*> buttons[] = {
        {&shell::MenuManager::LoadSceneGame, ui::screen::kDeck},
        {&shell::MenuManager::LoadSceneGameVs, ui::screen::kDeckMulti},
        {&shell::MenuManager::LoadSceneGameNiveles, ui::screen::kNiveles},
        {&shell::MenuManager::LoadSceneGameOnline, ui::screen::kOnlineMenu},
    };
    for (const auto& [button, screen] : buttons) {
        SCOPED_TRACE(screen);
        ASSERT_FALSE(engine->screens().Has(screen));
        // A new capture for each button keeps an error about an earlier screen from counting for
        // this one.
        engine::LogCapture log;
        (OpenMenu().*button)();
        RunFrames(2);
        EXPECT_EQ(engine->screens().currentName(), kScreen);
        EXPECT_NE(engine->FindComponent<shell::MenuManager>(), nullptr);
        bool named = false;
        for (const auto& m : log.Messages(engine::LogLevel::Error)) named = named || m.find(screen) != std::string::npos;
        EXPECT_TRUE(named) << "no error names the missing screen";
    }
}

TEST_F(MenuTest, ShareSendsTheTextAndTheStorePageToTheShareSheet) {
    StartServices();
    // SDL's clipboard belongs to its video subsystem, so that is started before sharing and
    // stopped only after the clipboard has been read.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    OpenMenu().Share();
    i18n::Localization& loc = i18n::Localization::Instance();
    const std::string expected = loc.Text("Share.Text") + " " + shell::StorePage(shell::kStoreApp);
    EXPECT_EQ(share::ShareSheet::Instance().lastText(), expected);
    // SDL hands over an allocated string that the caller owns. The check copies it into a
    // std::string, and SDL_free must release it afterwards.
    char* clip = SDL_GetClipboardText();
    EXPECT_EQ(std::string(clip), expected);
    SDL_free(clip);
    EXPECT_EQ(Count("ShareMainClick"), 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(MenuTest, QuittingLogsAndEndsTheRunWithThePreferencesSaved) {
    shell::MenuManager& menu = OpenMenu();
    // The value is changed after the menu has opened, so a save made during the opening can't
    // account for the 7 found in the stored preferences.
    engine->preferences().SetInt("hints", 7);
    engine::LogCapture log;
    menu.SalirAplicacion();
    EXPECT_TRUE(log.Contains("Quit app"));
    // Quitting is a request that the engine records, so the test carries on and can read the
    // stored preferences afterwards.
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(StoredPreferences().value("hints", 0), 7);
}

}  // namespace
}  // namespace menu_test
