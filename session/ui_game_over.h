#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace session {

/// The results panel of the solo game screen: points, combo bonus, time bonus and total, up
/// to three stars appearing one after another, the new-record mark and the buttons to
/// restart, to leave for the main menu and to go on to the next level. It only shows and
/// reports (`onReintentar`, `onMenu`, `onSiguiente`); the controller decides.
class UIGameOver : public engine::Component {
public:
    static constexpr float kRetrasoEstrella1 = 0.2f;  ///< scaled seconds after SetFinJuego
    static constexpr float kRetrasoEstrella2 = 0.4f;
    static constexpr float kRetrasoEstrella3 = 0.6f;

    engine::Event<> onReintentar;
    engine::Event<> onMenu;
    engine::Event<> onSiguiente;

    engine::Ref<engine::Node> Estrella1, Estrella2, Estrella3;
    engine::Ref<engine::Button> btnSiguiente;
    engine::Ref<engine::Label> txtPuntos;
    engine::Ref<engine::Label> txtTiempo;
    engine::Ref<engine::Label> txtBonus;
    engine::Ref<engine::Label> txtTotal;
    engine::Ref<engine::Node> NuevoRecord;
    engine::Ref<engine::Node> Cifras;  ///< the block of figures
    engine::Ref<engine::Label> Titulo;

    /// Fills the figures, schedules the stars and shows the next button exactly when `Siguiente`.
    void SetFinJuego(int Puntos, int Bonus, int Tiempo, int Estrellas, bool Siguiente);
    /// Shows the new-record mark exactly when `isHigh`.
    void SetNewRecord(bool isHigh);
    /// The board was not completed in time: the panel says so and shows no figures.
    void SetTiempoAgotado();
};

/// Builds the results panel "UIGameOver" under `canvas`, hidden: "Caja/Titulo",
/// "Caja/Estrellas/Estrella1..3" (each over its empty slot "Huecos/Hueco1..3"),
/// "Caja/NuevoRecord", "Caja/Cifras/{Puntos,Bonus,Tiempo,Total}/Valor", "Caja/Botones/{BotonMenu,
/// BotonReintentar,BotonSiguiente}".
UIGameOver& BuildGameOverPanel(engine::Node& canvas);

}  // namespace session
