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
#include "session/level_item.h"
#include "session/level_item_list.h"
#include "session/load_error_panel.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine
namespace board {
class TableroFichas;
}

namespace session {

class UIGameOver;
class UIPauseGame;

/// The solo game screen "Progresivo": progressive levels and quick games. When its screen
/// opens it reads the screen parameters ("t_juego", "nivel", "tema") and the level
/// definition, loads the deck's images from the content system, deals a board as its own
/// next sibling and starts play; every frame it answers the back key, keeps the moves,
/// points and time displays, watches the time limit and steps the board modifiers. At the
/// end of the board it adds the time bonus, gives the stars, shows the results and records
/// the game with the player-data manager. Lives on the node "LevelManager".
class LevelManager : public engine::Component, public ILevelManager {
public:
    static constexpr int CANT_MOTIVOS_CARTA = 36;
    static constexpr const char* kNombreNodo = "LevelManager";
    static constexpr const char* kErrorTema = "No se pudo cargar el tema: {0}. El estado es: {1}";

    // Set by the screen layout.
    engine::Ref<UIPauseGame> PausaUI;
    engine::Ref<UIGameOver> GameOverUI;
    engine::AudioClipPtr AudioGana;
    engine::AudioClipPtr AudioHighScore;
    std::string TableroPlantilla;  ///< template name of the board
    engine::Ref<engine::Node> ContenedorTablero;
    float TiempoSegundos = 0;   ///< seconds of play (scaled time while `Activo`)
    float TiempoLimite = -1;    ///< 0 or less: no limit
    enmEstadoJuego EstadoJuego = enmEstadoJuego::PreActivo;
    engine::Ref<engine::Label> txtMovimientos;
    engine::Ref<engine::Label> txtTiempo;
    engine::Ref<engine::Label> txtPuntos;
    engine::Ref<engine::Node> HintUI;      ///< the hint panel, when the screen has one
    engine::Ref<engine::Node> HintButton;  ///< the hint button's place
    ErrorCargaPanel MenuErrorCarga;
    /// Level lists to play from instead of the packed "Niveles/LevelList" and
    /// "Niveles/JuegoRapidoList" (set before the screen's first frame).
    std::optional<LoadedLevelList> ListaNiveles;
    std::optional<LoadedLevelList> ListaJuegoRapido;

    int columnas = 2;
    int filas = 3;
    std::string tema = "Animales";
    engine::Ref<board::TableroFichas> tablero;

    // ILevelManager
    void Reintentar(bool levelEnded) override;
    void MenuPrincipal(bool levelEnded) override;
    void Continuar() override;

    /// Pause button: pauses an active game, or resumes from the pause panel.
    void Pausa();
    void SiguienteNivel();
    void ErrorCargaReintentar();
    void ErrorCargaVolverInicio();

    int codNivel() const { return _codNivel; }
    int codNivelLog() const { return _codNivelLog; }
    int maxNiveles() const { return _maxNiveles; }
    data::enmTipoJuego tipoJuego() const { return _tipoJuego; }
    int cantJugadores() const { return _cantJugadores; }
    int turnoJugador() const { return turnoJugador_; }
    const LevelItem& nivelItem() const { return _nivelItem; }
    const BoardModifiers& modificadores() const { return modificadores_; }
    const std::vector<engine::TexturePtr>& cartasTema() const { return cartasTema_; }
    /// Why the set-up stopped (empty while it did not).
    const std::string& errorNivel() const { return errorNivel_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool LeerNivel();
    engine::Routine CargarTema();
    void IniciarJuego();
    bool CrearNuevoTablero();
    void DejarDeEscuchar();
    void finTablero();
    void InicioTurnoJugador(int jugadorActual) { turnoJugador_ = jugadorActual; }
    void Pausar(bool conSonido);
    bool PausaVisible() const;
    bool HintVisible() const;
    void ActualizarMarcadores();
    void CambiarNivel();
    void DetenerConError(const std::string& message);

    std::string _nombreNivel;
    int _codNivel = 0;
    LevelItem _nivelItem;
    data::enmTipoJuego _tipoJuego = data::enmTipoJuego::JuegoRapido;
    int _maxNiveles = 0;
    BoardModifiers modificadores_;
    int _codNivelLog = 0;
    int turnoJugador_ = 0;
    int _cantJugadores = 1;
    int _puntosActual = 0;
    int _movActual = 0;
    int _secActual = 0;
    std::vector<engine::TexturePtr> cartasTema_;
    content::ImageListLoad op;
    std::string errorNivel_;
    engine::Event<>::Token finToken_ = 0;
    engine::Event<int>::Token turnoToken_ = 0;
};

}  // namespace session
