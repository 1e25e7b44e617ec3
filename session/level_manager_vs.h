#pragma once
#include "data/enm_tipo_juego.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/content/content_store.h"
#include "session/board_modifiers.h"
#include "session/enm_estado_juego.h"
#include "session/i_level_manager.h"
#include "session/level_item_list.h"
#include "session/load_error_panel.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace board {
class TableroFichas;
}

namespace session {

class UIGameOverVs;
class UIPauseGame;

/// The versus game on "JuegoMultijugador": two people take turns on one board (side 0 blue
/// starts, side 1 red). It loads the deck named by the screen parameter "tema", deals board
/// "nivel" of the quick-game list for two sides, runs a start countdown, shows whose turn it
/// is and both scores, runs the level's board turns and card swaps, and at the end shows the
/// versus results and records the game (level code 20000 + "nivel"). It never turns a card:
/// turns and scoring are the board's; it only follows the board's notifications.
///
/// The fields up to `MenuErrorCarga` are the screen's settings, set when the screen is built;
/// set-up runs on the first frame. Main thread only.
class LevelManagerVs : public engine::Component, public ILevelManager {
public:
    static constexpr const char* kScreenName = "JuegoMultijugador";
    static constexpr const char* kMenu = "Menu";
    static constexpr int kCodigoBase = 20000;
    static constexpr int kJugadores = 2;
    static constexpr float kEsperaContador = 0.3f;    ///< seconds before the countdown shows
    static constexpr float kDuracionContador = 2.7f;  ///< seconds it shows before play starts

    engine::Ref<UIPauseGame> PausaUI;
    engine::Ref<UIGameOverVs> GameOverUI;
    engine::AudioClipPtr AudioGana;
    /// Played at every change of turn but the first.
    engine::AudioClipPtr AudioError;
    /// Name of the board template; a new board is made from it for every game.
    std::string TableroPlantilla;
    engine::Ref<engine::Node> ContenedorTablero;
    /// Seconds of play until the game stops without a result; 0 or less: no limit.
    float TiempoLimite = -1;
    /// Score texts, index = side.
    std::vector<engine::Ref<engine::Label>> txtMovimientos;
    /// A side's icon picture while it is that side's turn, and while it is not.
    engine::TexturePtr jugadorActivo;
    engine::TexturePtr jugadorInactivo;
    std::vector<engine::Ref<engine::Image>> IconoActivo;
    /// Overlays, index = side, shown while it is not that side's turn.
    std::vector<engine::Ref<engine::Node>> FondoInactivo;
    engine::Ref<engine::Node> ContadorPanel;
    engine::Ref<engine::Node> ContadorJugador1;
    engine::Ref<engine::Node> ContadorJugador2;
    engine::Ref<engine::Node> ContadorTiempo;
    ErrorCargaPanel MenuErrorCarga;

    LevelManagerVs();
    ~LevelManagerVs() override;

    /// Pause button: pauses a running game, resumes a paused one.
    void Pausa();
    /// Opens the versus screen again with the same parameters.
    void SiguienteNivel();
    /// Load-error panel: try the screen again, or go back to the main menu.
    void ErrorCargaReintentar();
    void ErrorCargaVolverInicio();
    /// Starts a turn of the whole board by `grados` degrees.
    void Rotar(float grados);

    void Continuar() override;
    void Reintentar(bool levelEnded) override;
    void MenuPrincipal(bool levelEnded) override;

    enmEstadoJuego EstadoJuego() const { return EstadoJuego_; }
    float TiempoSegundos() const { return TiempoSegundos_; }
    int columnas() const { return columnas_; }
    int filas() const { return filas_; }
    const std::string& tema() const { return tema_; }
    board::TableroFichas* tablero() const { return tablero_.get(); }
    int _codNivel() const { return codNivel_; }
    int _codNivelLog() const { return codNivelLog_; }
    data::enmTipoJuego _tipoJuego() const { return data::enmTipoJuego::Multiplayer; }
    int turnoJugador() const { return turnoJugador_; }
    bool primerTurno() const { return primerTurno_; }
    const std::array<int, kJugadores>& _puntosActual() const { return puntosActual_; }
    const BoardModifiers& modificadores() const { return modificadores_; }
    /// The screen parameters did not name a board of the list: nothing is dealt.
    bool nivelInvalido() const { return nivelInvalido_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool LeerNivel();
    engine::Routine CargarTema();
    void ErrorCarga();
    void IniciarJuego();
    bool CrearNuevoTablero();
    void QuitarTablero();
    engine::Routine ContadorInicio();
    void InicioTurnoJugador(int jugadorActual);
    void finTablero();
    void PausarJuego();
    void MostrarPuntos(int jugador, int puntos);
    void CambiarNivel();

    enmEstadoJuego EstadoJuego_ = enmEstadoJuego::PreActivo;
    float TiempoSegundos_ = 0;
    int columnas_ = 2;
    int filas_ = 3;
    std::string tema_ = "Animales";
    engine::Ref<board::TableroFichas> tablero_;
    engine::Event<>::Token finTableroToken_ = 0;
    engine::Event<int>::Token inicioTurnoToken_ = 0;
    std::string _nombreNivel;
    int codNivel_ = 0;
    int codNivelLog_ = kCodigoBase;
    LoadedLevelList lista_;
    const LevelItem* _nivelItem = nullptr;
    BoardModifiers modificadores_;
    int turnoJugador_ = 0;
    bool primerTurno_ = true;
    std::array<int, kJugadores> puntosActual_{};
    std::vector<engine::TexturePtr> cartasTema;
    content::ImageListLoad op;
    bool nivelInvalido_ = false;
};

}  // namespace session
