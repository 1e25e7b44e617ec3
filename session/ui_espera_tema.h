#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
namespace ui {
class ModalPanel;
}

namespace session {

/// The panel a game screen shows while its deck is still being downloaded by a running pass:
/// how far the download has got, and the way back to the main menu (`onInicio`). The
/// controller starts the board when the deck lands.
class UIEsperaTema : public engine::Component {
public:
    engine::Event<> onInicio;

    void Mostrar();
    void Ocultar();
    bool mostrado() const;
    /// `fraccion` 0..1 of the download up to this deck.
    void SetProgreso(float fraccion);
    float progreso() const { return progreso_; }

    void ExposeState(nlohmann::json& state) const override;

private:
    friend UIEsperaTema& BuildEsperaTemaPanel(engine::Node& canvas);
    engine::Ref<ui::ModalPanel> panel_;
    engine::Ref<engine::Image> relleno_;
    engine::Ref<engine::Label> porcentaje_;
    float progreso_ = 0;
};

/// Builds "EsperaTema" under `canvas`, hidden: "Caja/Titulo", "Caja/Mensaje",
/// "Caja/Barra/Relleno", "Caja/Porcentaje", "Caja/BotonInicio".
UIEsperaTema& BuildEsperaTemaPanel(engine::Node& canvas);

}  // namespace session
