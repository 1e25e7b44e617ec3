#pragma once
#include "session/controlador_nivel.h"
#include "session/level_item_list.h"

#include <optional>
#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace session {

class BotonHint;
class InfoNivel;
class UIGameOver;

/// The solo game screen "Progresivo": progressive levels and quick games. When its screen
/// opens it reads the screen parameters ("t_juego", "nivel", "tema") and the level
/// definition, then the shared controller loads the deck, deals the board and runs play;
/// this one keeps the moves, points and time displays, and at the end of the board adds the
/// time bonus, gives the stars, shows the results and records the game with the player-data
/// manager. Lives on the node "LevelManager".
///
/// Parts besides the shared ones: "MainCanvas/UIGameOver", the header displays
/// "MainCanvas/SafeArea/Encabezado/Marcadores/{Movimientos,Tiempo,Puntos}/Valor" and the hint
/// button "MainCanvas/SafeArea/Encabezado/Booster_Lupa" (`BotonHint`), the hint panel
/// "MainCanvas/MenuHint" and the level strip "MainCanvas/SafeArea/InfoNivel" (`InfoNivel`).
class LevelManager : public ControladorNivel {
public:
    static constexpr const char* kNombreNodo = "LevelManager";

    LevelManager();

    engine::AudioClipPtr AudioHighScore;
    /// Level lists to play from instead of the packed "Niveles/LevelList" and
    /// "Niveles/JuegoRapidoList" (set before the screen's first frame).
    std::optional<LoadedLevelList> ListaNiveles;
    std::optional<LoadedLevelList> ListaJuegoRapido;

    // Found on the screen when it comes alive.
    engine::Ref<UIGameOver> GameOverUI;
    engine::Ref<engine::Label> txtMovimientos;
    engine::Ref<engine::Label> txtTiempo;
    engine::Ref<engine::Label> txtPuntos;
    engine::Ref<BotonHint> HintButton;
    engine::Ref<engine::Node> HintUI;  ///< the hint panel
    engine::Ref<InfoNivel> Info;       ///< the level strip under the header
    static constexpr double kSegundosHint = 3;  ///< real seconds of a hint display

    /// The hint button: while the game runs, spends a hint on a display of every face, or
    /// opens the hint panel when there are none.
    void Hint();
    /// A hint display is running.
    bool mostrandoHint() const { return mostrandoHint_; }

    /// Next level (progressive levels), or the same board again (quick game).
    void SiguienteNivel() override;

    int maxNiveles() const { return _maxNiveles; }
    data::enmTipoJuego tipoJuego() const { return _tipoJuego; }
    int cantJugadores() const { return _cantJugadores; }

protected:
    void Awake() override;
    bool LeerNivel(std::string& error) override;
    int Jugadores() const override { return _cantJugadores; }
    bool MostrarDorso() const override;
    void ActualizarMarcadores() override;
    void TiempoAgotado() override;
    void finTablero() override;
    bool CerrarOtroPanel() override;
    void ExponerEstado(nlohmann::json& state) const override;

private:
    engine::Routine MuestraHint();

    data::enmTipoJuego _tipoJuego = data::enmTipoJuego::JuegoRapido;
    int _maxNiveles = 0;
    int _cantJugadores = 1;
    int _puntosActual = 0;
    int _movActual = 0;
    int _secActual = 0;
    bool mostrandoHint_ = false;
};

}  // namespace session
