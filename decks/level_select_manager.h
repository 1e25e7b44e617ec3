#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>

namespace engine {
class Node;
}

namespace decks {

/// The controller of the deck screens ("M_Deck", "M_Deck_Multi") and of the board screens
/// ("M_Nivel", "M_Nivel_Multi"), on the node "MenuManager". It reads the game type chosen on
/// the main menu and never changes it. Deck screens restore the list's position from
/// "LastScrollPos" and keep their deck buttons in step with the download passes.
///
/// The operations act at once; the buttons bound to them carry the button-sound delay
/// (`ui::Sound::Delayed`), except "back to the decks", which is silent.
class LevelSelectManager : public engine::Component {
public:
    /// The scrolling container of the deck buttons; unset on the board screens.
    engine::Ref<engine::Node> ScrollContent;
    /// Deck key of the chosen deck.
    std::string Tema;
    /// Number of the chosen board (from 1, in the quick-game list).
    int Nivel = 0;
    /// True on the deck screens only: download events refresh the deck buttons.
    bool setDeckButtons = false;

    /// Remembers the list's position, then opens the deck's board screen with "tema".
    void LoadSceneNivel(const std::string& tema);
    /// Starts a quick game (game type `JuegoRapido`) or a versus game (any other type) on
    /// `Tema` with board `nivel`.
    void LoadSceneGame(int nivel);
    /// Back to the deck screen of the game type.
    void VolverDecks();
    /// Back to the main menu.
    void LoadSceneHome();
    void LoadSceneBackDeck() { LoadSceneHome(); }

    /// Reads every active deck button below `ScrollContent` again.
    void RefrescarBotones();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDescarga();

    ui::Subscriptions subs_;
    engine::Event<>::Token tokenInicio_ = 0;
    engine::Event<>::Token tokenFin_ = 0;
};

}  // namespace decks
