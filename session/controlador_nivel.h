#pragma once
#include "data/enm_tipo_juego.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/content/content_store.h"
#include "session/board_modifiers.h"
#include "session/enm_estado_juego.h"
#include "session/i_level_manager.h"
#include "session/level_item.h"
#include "ui/subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace board {
class TableroFichas;
}

namespace session {

class Celebracion;
class UIErrorCarga;
class UIEsperaTema;
class UIPauseGame;

/// What the solo and the versus controllers share: reading the level, loading the deck,
/// dealing the board (and its failure path), the back key, pause and resume, restart, back
/// to the menu, the load-error panel and its crash report, the board modifiers, the time
/// limit and the state dump. `SetFase` is the one place that sets the game state, the board
/// state, the time scale and the pause panel together. The derived controllers keep their
/// scoring, their header displays and their results.
///
/// Parts it finds on its screen when it comes alive (a missing one is a `ui::MissingPart`):
/// "MainCanvas/UIPauseGame", "MainCanvas/MenuErrorCarga",
/// "MainCanvas/EsperaTema", "MainCanvas/Celebracion", "MainCanvas/SafeArea/Encabezado/BotonPausa" and
/// "CanvasTablero/SafeArea/AreaTablero/ContenedorTablero".
class ControladorNivel : public engine::Component, public ILevelManager {
public:
    static constexpr int CANT_MOTIVOS_CARTA = 36;

    // Set when the screen is built.
    engine::AudioClipPtr AudioGana;
    std::string TableroPlantilla;  ///< template name of the board; a new board for every game
    float TiempoLimite = -1;       ///< seconds of play; 0 or less: no limit

    // Found on the screen when it comes alive.
    engine::Ref<UIPauseGame> PausaUI;
    engine::Ref<UIErrorCarga> MenuErrorCarga;
    /// Shown while the deck is still being downloaded by a running pass.
    engine::Ref<UIEsperaTema> EsperaUI;
    engine::Ref<engine::Node> ContenedorTablero;

    enmEstadoJuego EstadoJuego = enmEstadoJuego::PreActivo;
    float TiempoSegundos = 0;  ///< seconds of play (scaled time while `Activo`)
    std::string tema;
    int filas = 3;
    int columnas = 2;
    engine::Ref<board::TableroFichas> tablero;

    // ILevelManager: the pause, results and hint panels call these.
    void Continuar() override;
    void Reintentar(bool levelEnded) override;
    void MenuPrincipal(bool levelEnded) override;

    /// Pause button: pauses a running game, or resumes from the pause panel.
    void Pausa();
    /// Opens this screen again (the solo controller first moves on to the next level).
    virtual void SiguienteNivel();
    /// Load-error panel: try the screen again, or go back to the main menu.
    void ErrorCargaReintentar();
    void ErrorCargaVolverInicio();

    /// Sets the game state and with it the board's state (active only in play), the time
    /// scale (0 only while paused) and the pause panel (shown only while paused).
    void SetFase(enmEstadoJuego fase);
    /// Stops play without the pause panel and with the time scale left at 1 (the hint
    /// display, the hint panel): the game is `Pausado`, the board inactive.
    void Detener();

    int codNivel() const { return _codNivel; }
    int codNivelLog() const { return _codNivelLog; }
    int turnoJugador() const { return turnoJugador_; }
    const LevelItem& nivelItem() const { return _nivelItem; }
    const BoardModifiers& modificadores() const { return modificadores_; }
    const std::vector<engine::TexturePtr>& cartasTema() const { return cartasTema_; }
    /// Why the set-up stopped (empty while it did not).
    const std::string& errorNivel() const { return errorNivel_; }
    /// The deck is still downloading and the screen waits for it.
    bool esperandoTema() const { return esperandoTema_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    /// `pantalla` and `clase` name the screen and the controller in the screen-view event
    /// and the log.
    ControladorNivel(const char* pantalla, const char* clase) : pantalla_(pantalla), clase_(clase) {}

    // What the derived controllers say or do at each step.
    /// Reads the screen parameters into the level fields; false (with `error` set) when they
    /// name no level.
    virtual bool LeerNivel(std::string& error) = 0;
    virtual int Jugadores() const { return 1; }
    virtual bool MostrarDorso() const { return false; }
    virtual void AntesDeCargar() {}
    /// The set-up stopped (deck not loaded, board not dealt): hide what waited for it.
    virtual void AlDetenerse() {}
    /// The board is dealt; play starts after `CuentaAtras` when `ConCuentaAtras`.
    virtual void AlRepartir() {}
    virtual bool ConCuentaAtras() const { return false; }
    virtual engine::Routine CuentaAtras();
    virtual void InicioTurnoJugador(int jugador) { turnoJugador_ = jugador; }
    /// Once per frame of play, before the time runs: keep the header displays.
    virtual void ActualizarMarcadores() {}
    virtual void TiempoAgotado() {}
    virtual void finTablero() = 0;
    /// Another panel that the back key closes, resuming play (the hint panel).
    virtual bool CerrarOtroPanel() { return false; }
    virtual void ExponerEstado(nlohmann::json&) const {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The board is complete: the celebration at the last pair, and the results panel
    /// `resultados` (already shown) comes in after it.
    void Celebrar(engine::Node* resultados);
    /// The screen to open next and how to leave for it.
    void CambiarNivel(const std::string& pantalla);
    void Sonar() const;

    int _codNivel = 0;
    int _codNivelLog = 0;
    LevelItem _nivelItem;
    BoardModifiers modificadores_;
    int turnoJugador_ = 0;
    ui::Subscriptions subs_;

private:
    engine::Routine CargarTema();
    bool CrearNuevoTablero();
    void QuitarTablero();
    void DetenerConError(const std::string& message, const char* messageKey, bool conReintento);
    /// The text key that names why the deck did not load, from the load's own failure and
    /// what the download passes found.
    const char* CausaErrorTema(content::FailureKind carga) const;
    void Salir(const std::string& pantalla, bool levelEnded, const char* evento);
    void Pausar(bool conSonido);
    bool PausaVisible() const;

    const char* pantalla_;
    const char* clase_;
    std::vector<engine::TexturePtr> cartasTema_;
    content::ImageListLoad op_;
    std::string errorNivel_;
    bool esperandoTema_ = false;
    ui::Subscriptions subsTablero_;
    engine::Ref<Celebracion> celebracion_;
};

/// The name of a game state, as dumps and logs show it ("Pausado").
const char* Nombre(enmEstadoJuego estado);

}  // namespace session
