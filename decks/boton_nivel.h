#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace ui {
class ToggleButton;
}

namespace decks {

/// One level button of the level map: completed (touchable, stars lit), next (touchable, no
/// star) or locked (not touchable, the lock shown). A touch opens the level at once; its
/// button (a `ui::GameButton`, `Sound::Now`) plays the beep. Unset parts are taken from the
/// children "Estrellas/Estrella1".."Estrella3" and "Candado".
class BotonNivel : public engine::Component {
public:
    /// The level number, 1 to 80.
    int Nivel = 1;
    engine::Ref<ui::ToggleButton> Estrella1, Estrella2, Estrella3;
    /// The lock picture; hidden for completed levels and the next one.
    engine::Ref<engine::Node> imgOff;
    /// The button itself (the one on this node when unset).
    engine::Ref<engine::Button> _boton;

    void setCompletado(int estrellas);
    void setProximo();
    void setBloqueado();
    /// Opens "Progresivo" on this level.
    void AbrirNivel();

    bool Touchable() const;
    /// How many of the three stars are on.
    int EstrellasEncendidas() const;

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    void SetTouchable(bool touchable);
    ui::Subscriptions subs_;
};

}  // namespace decks
