#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>

namespace engine {
class Node;
}

namespace decks {

/// One deck button of a deck screen. It shows whether its deck's content is on the device
/// (the `Download` mark while it is not) and opens the deck's board screen, or the
/// no-internet panel when the deck still has to be fetched.
class BotonDeck : public engine::Component {
public:
    static constexpr const char* kMensajeNoDescargada = "BotonDeck - Categoría no descargada";
    static constexpr const char* kNodoManager = "MenuManager";
    static constexpr const char* kPanelNoInternet = "No_Internet_Master";

    /// The catalogue key of the deck.
    std::string DeckKey;
    /// The mark shown while the deck is still to be downloaded (the child "Download" when unset).
    engine::Ref<engine::Node> Download;
    /// True when the deck's content is on the device.
    bool LevelDownloaded = false;

    /// Reads the deck's state from the catalogue: a deck that is pending, or that the
    /// catalogue does not hold, is "to download".
    void Refrescar();
    /// The button's action: the board screen of a downloaded deck, else the no-internet panel.
    void DeckSelect();

    void ExposeState(nlohmann::json& state) const override;

protected:
    /// Takes the mark and binds the button (a `ui::GameButton` on its own node) to `DeckSelect`.
    void Awake() override;

private:
    ui::Subscriptions subs_;
    bool reportedUnknown_ = false;
};

}  // namespace decks
