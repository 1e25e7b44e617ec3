#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace decks {

class BotonNivel;

/// The level map "Menu_Niveles": one button per level in pages of 16, built from the
/// progress record each time the screen opens. Completed levels show their stars and the
/// level after the last completed one is open; the map opens on the page of the last
/// completed level.
class LevelMenu : public engine::Component {
public:
    static constexpr int BOTONES_POR_PAGINA = 16;
    static constexpr int MAX_NIVELES = 80;
    static constexpr int MAX_ESTRELLAS = 240;

    /// Holds all level buttons; the page view sits on one of its ancestors.
    engine::Ref<engine::Node> ContenedorBotones;
    /// Shows "stars earned/240".
    engine::Ref<engine::Label> TotEstrellas;

    /// Back to the main menu (its button carries the button-sound delay).
    void LoadSceneHome();

    /// The page the map opened on (counted from 0): (last completed level − 1) div 16.
    int paginaInicial() const { return paginaInicial_; }
    int totalEstrellas() const { return total_; }
    const std::vector<engine::Ref<BotonNivel>>& botones() const { return _lBotones; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    ui::Subscriptions subs_;
    std::vector<engine::Ref<BotonNivel>> _lBotones;
    int paginaInicial_ = 0;
    int total_ = 0;
};

}  // namespace decks
