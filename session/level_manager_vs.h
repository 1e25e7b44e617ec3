#pragma once
#include "session/controlador_nivel.h"
#include "ui/screen_names.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace session {

class UIGameOverVs;

/// The versus game on "JuegoMultijugador": two people take turns on one board (side 0 blue
/// starts, side 1 red). It deals board "nivel" of the quick-game list for two sides on the
/// deck "tema", runs a start countdown, shows whose turn it is and both scores, and at the
/// end shows the versus results and records the game (level code 20000 + "nivel"). It never
/// turns a card: turns and scoring are the board's; it only follows the board's
/// notifications. Main thread only.
///
/// Parts besides the shared ones: "MainCanvas/UIGameOverVs", "MainCanvas/ContadorPanel" with
/// "ContadorJugador1", "ContadorJugador2" and "ContadorTiempo", and per side
/// "MainCanvas/SafeArea/Encabezado/Marcadores/Jugador1|2" with "Puntos", "Icono/Figura" and
/// "FondoInactivo".
class LevelManagerVs : public ControladorNivel {
public:
    static constexpr const char* kScreenName = ui::screen::kMultijugador;
    static constexpr int kCodigoBase = 20000;
    static constexpr int kJugadores = 2;
    static constexpr float kEsperaContador = 0.3f;    ///< seconds before the countdown shows
    static constexpr float kDuracionContador = 2.7f;  ///< seconds it shows before play starts

    LevelManagerVs();

    /// Played at every change of turn but the first.
    engine::AudioClipPtr AudioError;
    engine::AudioClipPtr AudioGo;  ///< as the countdown ends and play starts
    /// A side's icon picture while it is that side's turn, and while it is not.
    engine::TexturePtr jugadorActivo;
    engine::TexturePtr jugadorInactivo;

    // Found on the screen when it comes alive (index = side).
    engine::Ref<UIGameOverVs> GameOverUI;
    std::vector<engine::Ref<engine::Label>> txtMovimientos;  ///< the scores
    std::vector<engine::Ref<engine::Image>> IconoActivo;
    std::vector<engine::Ref<engine::Node>> FondoInactivo;  ///< shown while it is not that side's turn
    engine::Ref<engine::Node> ContadorPanel;
    engine::Ref<engine::Node> ContadorJugador1;
    engine::Ref<engine::Node> ContadorJugador2;
    engine::Ref<engine::Node> ContadorTiempo;

    /// Starts a turn of the whole board by `grados` degrees.
    void Rotar(float grados);

    // The versus screen's tests and tools read the shared fields through calls.
    enmEstadoJuego EstadoJuego() const { return ControladorNivel::EstadoJuego; }
    float TiempoSegundos() const { return ControladorNivel::TiempoSegundos; }
    int columnas() const { return ControladorNivel::columnas; }
    int filas() const { return ControladorNivel::filas; }
    const std::string& tema() const { return ControladorNivel::tema; }
    board::TableroFichas* tablero() const { return ControladorNivel::tablero.get(); }
    int _codNivel() const { return ControladorNivel::_codNivel; }
    int _codNivelLog() const { return ControladorNivel::_codNivelLog; }
    data::enmTipoJuego _tipoJuego() const { return data::enmTipoJuego::Multiplayer; }
    bool primerTurno() const { return primerTurno_; }
    const std::array<int, kJugadores>& _puntosActual() const { return puntosActual_; }
    /// The screen parameters did not name a board of the list: nothing is dealt.
    bool nivelInvalido() const { return nivelInvalido_; }

protected:
    void Awake() override;
    bool LeerNivel(std::string& error) override;
    int Jugadores() const override { return kJugadores; }
    void AntesDeCargar() override;
    void AlDetenerse() override;
    void AlRepartir() override;
    bool ConCuentaAtras() const override { return true; }
    engine::Routine CuentaAtras() override;
    void InicioTurnoJugador(int jugador) override;
    void ActualizarMarcadores() override;
    void TiempoAgotado() override;
    void finTablero() override;
    void ExponerEstado(nlohmann::json& state) const override;

private:
    void MostrarPuntos(int jugador, int puntos);

    bool primerTurno_ = true;
    std::array<int, kJugadores> puntosActual_{};
    bool nivelInvalido_ = false;
};

}  // namespace session
