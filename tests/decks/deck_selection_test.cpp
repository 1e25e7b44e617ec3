/*
 * Checks the deck and board selection screens: restoring the list position, choosing a deck,
 * following downloads, starting a game and waiting for the button sound. A typical test sets the
 * game type or a stored preference, opens a screen, acts on its buttons and runs frames until the
 * screen change has happened. It then compares the current screen, its parameters and any reported
 * events. The game type and the parameters live outside the screens, which is how a choice on one
 * reaches the next.
 */
#include "data/preference_keys.h"
#include "shell/sound_manager.h"
#include "ui/scene_param.h"
#include "tests/decks/selection_fixture.h"

#include <cmath>
#include <map>

namespace {

using data::enmTipoJuego;
using decks_test::SelectionTest;

using Params = std::map<std::string, std::string>;

// Copies the parameters into an ordered map for comparison. A null map, when there are no
// parameters, becomes an empty one.
Params CurrentParams() {
    auto map = ui::SceneParam::getSceneParameters();
    return map ? Params(map->begin(), map->end()) : Params{};
}

TEST_F(SelectionTest, TheListPositionIsRestoredOnBothDeckScreensAndLeftAloneAtZero) {
    for (const char* screen : {ui::screen::kDeck, ui::screen::kDeckMulti}) {
        for (const float stored : {0.0f, 2100.5f}) {
            SCOPED_TRACE(std::string(screen) + " " + std::to_string(stored));
            // A stored 0 means that there is no position to restore, so this first opening shows
            // where the layout itself puts the list. The second opening must match that for 0, and
            // the stored value for 2100.5.
            engine->preferences().SetFloat(data::pref::LAST_SCROLL_POS, 0);
            Open(screen);
            const float initial = Lsm()->ScrollContent->position().y;
            engine->preferences().SetFloat(data::pref::LAST_SCROLL_POS, stored);
            Open(screen);
            engine::Node& list = *Lsm()->ScrollContent;
            EXPECT_FLOAT_EQ(list.position().y, stored == 0 ? initial : stored);
            EXPECT_TRUE(Lsm()->setDeckButtons);
        }
    }
}

TEST_F(SelectionTest, ChoosingADeckStoresThePositionAndOpensItsBoardScreen) {
    // With sound off there is no wait for the button sound, so two frames are enough for the
    // screen change.
    SetSound(false);
    // The exact comparison below fails if this entry is still present when the board screen is
    // open: tema has to be the only parameter left.
    ui::SceneParam::setParam("stale", "x");
    for (const auto& [tipo, board] : {std::pair{enmTipoJuego::JuegoRapido, ui::screen::kNivel},
                                      std::pair{enmTipoJuego::Multiplayer, ui::screen::kNivelMulti},
                                      std::pair{enmTipoJuego::Normal, ui::screen::kNivel}}) {
        SCOPED_TRACE(board);
        data::GlobalDataManager::SetTipoJuegoSeleccionado(tipo);
        // The same deck screen is opened for all three game types, so the board screen that
        // follows can depend on the game type alone.
        Open(ui::screen::kDeck);
        engine::Node& list = *Lsm()->ScrollContent;
        engine::Vec3 p = list.position();
        // Moves the list away from where it was opened, so the value stored on leaving differs
        // from the one found on entry.
        p.y += 333;
        list.SetPosition(p);
        Deck("c_frutas")->DeckSelect();
        RunFrames(2);
        EXPECT_EQ(engine->screens().currentName(), board);
        EXPECT_FLOAT_EQ(engine->preferences().GetFloat(data::pref::LAST_SCROLL_POS), p.y);
        EXPECT_EQ(CurrentParams(), (Params{{"tema", "c_frutas"}}));
        EXPECT_EQ(Lsm()->Tema, "c_frutas");
    }
}

TEST_F(SelectionTest, DeckButtonsShowWhichDecksAreOnTheDeviceAndFollowAPassWhileShown) {
    Open(ui::screen::kDeck);
    ASSERT_EQ(All<decks::BotonDeck>().size(), 17u);
    for (auto* b : All<decks::BotonDeck>()) {
        const bool builtIn = decks::IsDeckKey(b->DeckKey) &&
                             std::find(decks::kBuiltInDecks.begin(), decks::kBuiltInDecks.end(), b->DeckKey) !=
                                 decks::kBuiltInDecks.end();
        EXPECT_EQ(b->LevelDownloaded, builtIn) << b->DeckKey;
        EXPECT_EQ(b->Download->activeSelf(), !builtIn) << b->DeckKey;
    }
    // The pointer is taken before the pass, so the checks show that the open screen updates its
    // existing button and does not need to be opened again.
    decks::BotonDeck* ropa = Deck("c_ropa");
    RunPass();  // fetches every deck from the loopback host while the screen is open
    EXPECT_TRUE(ropa->LevelDownloaded);
    EXPECT_FALSE(ropa->Download->activeSelf());
    EXPECT_TRUE(Deck("c_retro")->LevelDownloaded);

    // A hidden screen no longer listens.
    const auto listeners = decks::ContentManager::OnContentDownloadCompleted.ListenerCount();
    // Exactly one listener goes when the screen is hidden, and one returns when it is shown. A
    // count that grew here would mean repeated updates for a single pass.
    Lsm()->node().SetActive(false);
    EXPECT_EQ(decks::ContentManager::OnContentDownloadCompleted.ListenerCount(), listeners - 1);
    Lsm()->node().SetActive(true);
    EXPECT_EQ(decks::ContentManager::OnContentDownloadCompleted.ListenerCount(), listeners);
}

TEST_F(SelectionTest, ATouchOnADeckStillToDownloadOpensTheNoInternetPanel) {
    Open(ui::screen::kDeck);
    EXPECT_FALSE(PanelShown());
    // A pending deck opens the panel in place of a board screen. The panel starts idle, with its
    // retry button shown and the wait sign hidden.
    Deck("c_emojis")->DeckSelect();
    engine->Frame();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(log.Contains("BotonDeck - Categoría no descargada"));
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kDeck);
    EXPECT_TRUE(Panel()->RetryButton->activeSelf());
    EXPECT_FALSE(Panel()->Wait->activeSelf());
    Panel()->CloseMenu();
    EXPECT_FALSE(PanelShown());
}

TEST_F(SelectionTest, TheBoardChoiceFollowsTheGameTypeAlone) {
    SetSound(false);
    const struct {
        enmTipoJuego tipo;
        const char* screen;
        const char* tJuego;
        const char* event;
    } cases[] = {
        {enmTipoJuego::JuegoRapido, ui::screen::kProgresivo, "rapido", "CargaJuegoRapido"},
        {enmTipoJuego::Multiplayer, ui::screen::kMultijugador, "vs", "CargaJuegoMultiplayer"},
        {enmTipoJuego::Normal, ui::screen::kMultijugador, "vs", "CargaJuegoMultiplayer"},
        {enmTipoJuego::Online, ui::screen::kMultijugador, "vs", "CargaJuegoMultiplayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen + std::string(" ") + c.tJuego);
        data::GlobalDataManager::SetTipoJuegoSeleccionado(c.tipo);
        // Opens the multiplayer board screen for every case, the quick game included, so the
        // screen itself cannot be what decides.
        OpenWith(ui::screen::kNivelMulti, "tema", "c_logos");
        EXPECT_EQ(Lsm()->Tema, "c_logos");
        Lsm()->LoadSceneGame(7);
        engine->Frame();
        EXPECT_EQ(engine->screens().currentName(), c.screen);
        // The level travels as text in the screen parameters but as a number in the event.
        EXPECT_EQ(CurrentParams(), (Params{{"t_juego", c.tJuego}, {"tema", "c_logos"}, {"nivel", "7"}}));
        const auto events = Events();
        // Events pile up over the cases, so the last one is the one that belongs to this load.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["event"], c.event);
        EXPECT_EQ(events.back()["params"], (nlohmann::json{{"level", 7}, {"Tema", "c_logos"}}));
    }
}

TEST_F(SelectionTest, ABoardScreenWithoutADeckStartsTheGameWithAnEmptyKey) {
    SetSound(false);
    ui::SceneParam::Load(ui::screen::kNivel);
    // No tema is passed on the way in. LoadSceneGame must still start the game and hand the entry
    // on.
    RunFrames(2);
    EXPECT_EQ(Lsm()->Tema, "");
    Lsm()->LoadSceneGame(1);
    engine->Frame();
    EXPECT_EQ(CurrentParams(), (Params{{"t_juego", "rapido"}, {"tema", ""}, {"nivel", "1"}}));
}

TEST_F(SelectionTest, NavigationButtonsWaitForTheButtonSoundOnlyWhileEffectsAreOn) {
    const float beep = shell::SoundManager::Instance().ButtonSoundLength();
    // A sound of almost no length would make the delayed and immediate cases impossible to tell
    // apart below.
    ASSERT_GT(beep, 0.05f);
    const struct {
        const char* from;
        const char* path;
        const char* to;
        // True for buttons that play the sound and wait for it. BotonVolver does neither, so it
        // changes screens at once even with effects on.
        bool delayed;
    } cases[] = {
        {ui::screen::kDeckMulti, "MainCanvas/SafeArea/Encabezado/BotonInicio", ui::screen::kMenu, true},
        {ui::screen::kDeckMulti, "MainCanvas/SafeArea/Lista/ScrollContent/Deck_c_musica", ui::screen::kNivelMulti,
         true},
        {ui::screen::kNivelMulti, "MainCanvas/SafeArea/Encabezado/BotonInicio", ui::screen::kMenu, true},
        {ui::screen::kNivelMulti, "MainCanvas/SafeArea/Tableros/Tablero_2", ui::screen::kMultijugador, true},
        {ui::screen::kNivelMulti, "MainCanvas/SafeArea/Encabezado/BotonVolver", ui::screen::kDeckMulti, false},
    };
    data::GlobalDataManager::SetTipoJuegoSeleccionado(enmTipoJuego::Multiplayer);
    for (const bool sound : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " " + c.path + (sound ? " sound on" : " sound off"));
            SetSound(sound);
            OpenWith(c.from, "tema", "c_mobile");
            // Forgets what played while the screen opened, so the count below covers the tap
            // alone.
            engine->audio().ClearPlayed();
            Tap(c.path);
            if (sound && c.delayed) {
                EXPECT_EQ(engine->screens().currentName(), c.from);
                EXPECT_EQ(engine->audio().played().size(), 1u);
                // The wait lasts as long as the sound, and the extra frame lets the requested
                // screen change take place.
                RunSeconds(beep);
                engine->Frame();
            } else {
                EXPECT_TRUE(engine->audio().played().empty());
            }
            EXPECT_EQ(engine->screens().currentName(), c.to);
        }
    }
    // Back to the decks and home leave the screen parameters as they were.
    EXPECT_EQ(CurrentParams(), (Params{{"tema", "c_mobile"}}));
}

}  // namespace
