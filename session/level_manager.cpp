#include "session/level_manager.h"

#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "platform/analytics/standard_names.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "session/carga_fichas_random.h"
#include "session/game_screen_layout.h"
#include "ui/scene_param.h"
#include "session/score_rules.h"
#include "session/ui_game_over.h"
#include "session/ui_pause_game.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace session {
namespace {

constexpr const char* kScreenName = "Progresivo";
constexpr const char* kScreenClass = "LevelManager";
constexpr const char* kMenu = "Menu";

// "mm:ss", each part at least two digits: 75 s show 01:15, 6000 s show 100:00.
std::string Reloj(int segundos) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", segundos / 60, segundos % 60);
    return text;
}

void Escribir(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->SetText(text);
}

std::string Reemplazar(std::string text, const std::string& marca, const std::string& valor) {
    if (const auto at = text.find(marca); at != std::string::npos) text.replace(at, marca.size(), valor);
    return text;
}

}  // namespace

void LevelManager::Start() {
    services::ServicesManager::Instance().LogEvent(
        analytics::kEventScreenView,
        {{analytics::kParameterScreenName, kScreenName}, {analytics::kParameterScreenClass, kScreenClass}});
    EstadoJuego = enmEstadoJuego::PreActivo;
    Escribir(txtMovimientos, "0");
    Escribir(txtPuntos, "0");
    MenuErrorCarga.Ocultar();
    if (UIPauseGame* pausa = PausaUI.get()) pausa->init(*this);
    if (UIGameOver* over = GameOverUI.get()) over->init(*this);
    if (!LeerNivel()) return;
    StartRoutine(CargarTema());
}

bool LevelManager::LeerNivel() {
    const std::string nivel = ui::SceneParam::getParam("nivel");
    const std::string tJuego = ui::SceneParam::getParam("t_juego");
    const bool normal = tJuego == "normal";
    const char* listName = normal ? kLevelListPath : kJuegoRapidoListPath;
    std::optional<LoadedLevelList>& elegida = normal ? ListaNiveles : ListaJuegoRapido;
    if (!elegida) elegida = LoadLevelList(engine().resources(), listName);
    const LoadedLevelList& lista = *elegida;
    const int count = static_cast<int>(lista.list.levelList.size());

    const std::optional<int> numero = ParseNivel(nivel);
    if (!numero || *numero > count) {
        DetenerConError("the screen parameter \"nivel\" is \"" + nivel + "\", not a level number from 1 to " +
                        std::to_string(count) + " of " + listName);
        return false;
    }
    _codNivel = *numero;
    std::string why;
    const LevelItem* item = lista.Playable(_codNivel, &why);
    if (!item) {
        DetenerConError(why);
        return false;
    }
    _nivelItem = *item;
    if (normal) {
        _maxNiveles = count;
        tema = _nivelItem.tema;
        _tipoJuego = data::enmTipoJuego::Normal;
        _codNivelLog = _codNivel;
        _cantJugadores = 1;
    } else {
        tema = ui::SceneParam::getParam("tema");
        if (tJuego == "vs") {
            _tipoJuego = data::enmTipoJuego::Multiplayer;
            _cantJugadores = 2;
        } else {
            _tipoJuego = data::enmTipoJuego::JuegoRapido;
            _cantJugadores = 1;
        }
        _codNivelLog = _codNivel + 10000;
    }
    filas = _nivelItem.filas;
    columnas = _nivelItem.columnas;
    return true;
}

void LevelManager::DetenerConError(const std::string& message) {
    errorNivel_ = message;
    engine::Log::Error("LevelManager: " + message + "; the game is not set up and no board is dealt");
    MenuErrorCarga.Mostrar("ErrorCarga.NivelInvalido", false);
}

engine::Routine LevelManager::CargarTema() {
    op = decks::ContentManager::Instance().content().LoadImages(tema);
    const auto cargado = [this] { return op.done(); };
    co_await engine::WaitUntil(cargado);
    if (op.status() == content::OperationStatus::Succeeded) {
        cartasTema_ = op.result();
        IniciarJuego();
        co_return;
    }
    engine::Log::Error("LevelManager: the deck '" + tema + "' could not be loaded: " + op.error());
    MenuErrorCarga.Mostrar("ErrorCarga.Mensaje", true);
    // A key outside the catalogue is the opening screen's mistake, not a content failure.
    if (const decks::DeckData* deck = decks::ContentManager::Instance().Decks.Find(tema)) {
        const std::string estado(decks::ToString(deck->Estado));
        services::ServicesManager::Instance().ReportNonFatal(
            Reemplazar(Reemplazar(kErrorTema, "{0}", tema), "{1}", estado));
    }
}

void LevelManager::IniciarJuego() {
    if (!CrearNuevoTablero()) return;
    TiempoSegundos = 0;
    EstadoJuego = enmEstadoJuego::Activo;
    if (board::TableroFichas* t = tablero.get()) t->Estado = board::enmEstadoTablero::Activo;
    engine::Log::Info("Juego nuevo iniciado");
}

bool LevelManager::CrearNuevoTablero() {
    if (board::TableroFichas* viejo = tablero.get()) {
        DejarDeEscuchar();
        viejo->node().Destroy();
    }
    tablero.reset();
    std::unique_ptr<engine::Node> nodo = engine().templates().Instantiate(TableroPlantilla);
    board::TableroFichas* t = nodo ? nodo->GetComponent<board::TableroFichas>() : nullptr;
    if (!t) {
        DetenerConError("the board template '" + TableroPlantilla + "' gives no board");
        return false;
    }
    t->ContenedorTablero = ContenedorTablero;
    t->Estado = board::enmEstadoTablero::Inactivo;
    AgregarTablero(node(), std::move(nodo));
    tablero = t;
    engine::Ref<LevelManager> self(this);
    finToken_ = t->FinTablero.Add([self] {
        if (LevelManager* m = self.get()) m->finTablero();
    });
    turnoToken_ = t->InicioTurno.Add([self](int jugador) {
        if (LevelManager* m = self.get()) m->InicioTurnoJugador(jugador);
    });

    t->QuitaParesEncontrados = false;
    t->Jugadores = _cantJugadores;
    t->MostrarCartaNoGirada = data::GlobalDataManager::Instance().AyudaDorso();
    t->CardImages = cartasTema_;
    if (engine::Node* contenedor = ContenedorTablero.get()) AjustarContenedor(*contenedor, *t, filas, columnas, _nivelItem.RotGrados);

    bool dealt = false;
    if (_nivelItem.HasTemplate()) {
        std::string error;
        if (auto grid = CargaFichasRandom(_nivelItem.tableroDef, filas, columnas, engine().random(), &error))
            dealt = t->initTablero(filas, columnas, *grid);
        else
            engine::Log::Error("LevelManager: " + error);
    } else {
        dealt = t->initTablero(filas, columnas);
    }
    if (!dealt) {
        DetenerConError("level " + std::to_string(_codNivel) + " cannot be dealt (see the board's error above)");
        return false;
    }
    modificadores_ = BoardModifiers{};
    modificadores_.Setup(_nivelItem);
    return true;
}

void LevelManager::DejarDeEscuchar() {
    if (board::TableroFichas* t = tablero.get()) {
        t->FinTablero.Remove(finToken_);
        t->InicioTurno.Remove(turnoToken_);
    }
    finToken_ = 0;
    turnoToken_ = 0;
}

void LevelManager::Update() {
    if (engine().input().backPressed()) {
        if (EstadoJuego == enmEstadoJuego::Activo) {
            Pausar(false);
        } else if (PausaVisible()) {
            Continuar();
        } else if (HintVisible()) {
            HintUI->SetActive(false);
            Continuar();
        }
    }
    if (EstadoJuego != enmEstadoJuego::Activo) return;
    board::TableroFichas* t = tablero.get();
    if (!t) return;
    ActualizarMarcadores();

    const float dt = engine().time().deltaTime;
    TiempoSegundos += dt;
    if (TiempoLimite > 0 && TiempoLimite - TiempoSegundos <= 0) {
        TiempoSegundos = 0;
        EstadoJuego = enmEstadoJuego::Terminado;
        t->Estado = board::enmEstadoTablero::Inactivo;
        if (UIGameOver* over = GameOverUI.get()) {
            over->node().SetActive(true);
            over->SetTiempoAgotado();
        }
        return;
    }
    modificadores_.Step(dt, *t);

    const auto lado = static_cast<std::size_t>(turnoJugador_);
    if (lado < t->Jugador.size()) {
        const int s = static_cast<int>(t->Jugador[lado].Tiempo);
        if (s != _secActual) {
            _secActual = s;
            Escribir(txtTiempo, Reloj(s));
        }
    }
}

void LevelManager::ActualizarMarcadores() {
    board::TableroFichas* t = tablero.get();
    const auto lado = static_cast<std::size_t>(turnoJugador_);
    if (!t || lado >= t->Jugador.size()) return;
    const board::DatosJugadorTablero& datos = t->Jugador[lado];
    if (datos.Movimientos != _movActual) {
        _movActual = datos.Movimientos;
        Escribir(txtMovimientos, Numero(_movActual));
    }
    if (datos.Puntos != _puntosActual) {
        _puntosActual = datos.Puntos;
        Escribir(txtPuntos, Numero(_puntosActual));
    }
}

void LevelManager::finTablero() {
    if (_tipoJuego == data::enmTipoJuego::Multiplayer) return;  // two sides here: nothing is scored
    board::TableroFichas* t = tablero.get();
    if (!t || t->Jugador.empty()) return;
    // The last move ended the game before this frame's display update: show it too.
    ActualizarMarcadores();
    const board::DatosJugadorTablero& lado = t->Jugador[0];
    const int bonusTiempo = BonusTiempo(_nivelItem, TiempoSegundos);
    const int puntaje = PuntajeFinal(lado.Puntos, bonusTiempo);
    Escribir(txtPuntos, Numero(puntaje));
    const int estrellas = Estrellas(_nivelItem, puntaje);
    const bool siguiente = _tipoJuego == data::enmTipoJuego::Normal && _codNivel < _maxNiveles;
    UIGameOver* over = GameOverUI.get();
    if (over) {
        over->node().SetActive(true);
        over->SetFinJuego(lado.Puntos - lado.Bonus, lado.Bonus, bonusTiempo, estrellas, siguiente);
    }
    EstadoJuego = enmEstadoJuego::Terminado;

    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    const bool record = puntaje > datos.MejorPuntaje(_codNivelLog);
    shell::SoundManager::Instance().PlaySingle(record ? AudioHighScore : AudioGana);
    if (over) over->SetNewRecord(record);
    datos.FinNivel(_codNivelLog, puntaje, estrellas, lado.Movimientos);
}

void LevelManager::Pausa() {
    if (EstadoJuego == enmEstadoJuego::Activo)
        Pausar(true);
    else if (PausaVisible())
        Continuar();
}

void LevelManager::Pausar(bool conSonido) {
    if (conSonido) shell::SoundManager::Instance().PlayBoton();
    engine().SetTimeScale(0);
    EstadoJuego = enmEstadoJuego::Pausado;
    if (board::TableroFichas* t = tablero.get()) t->Estado = board::enmEstadoTablero::Inactivo;
    if (UIPauseGame* pausa = PausaUI.get()) pausa->node().SetActive(true);
}

bool LevelManager::PausaVisible() const {
    const UIPauseGame* pausa = PausaUI.get();
    return pausa && pausa->node().activeInHierarchy();
}

bool LevelManager::HintVisible() const {
    const engine::Node* hint = HintUI.get();
    return hint && hint->activeInHierarchy();
}

void LevelManager::Continuar() {
    shell::SoundManager::Instance().PlayBoton();
    EstadoJuego = enmEstadoJuego::Activo;
    if (board::TableroFichas* t = tablero.get()) t->Estado = board::enmEstadoTablero::Activo;
    engine().SetTimeScale(1);
    if (UIPauseGame* pausa = PausaUI.get()) pausa->node().SetActive(false);
}

void LevelManager::Reintentar(bool levelEnded) {
    _nombreNivel = engine().screens().currentName();
    shell::SoundManager::Instance().PlayBoton();
    if (!levelEnded) {
        data::GlobalDataManager::Instance().ActualizarContadorProgaganda();
        services::ServicesManager::Instance().LogEvent(services::EventIds::event_restart_level,
                                                       analytics::kParameterLevel, _codNivelLog);
    }
    CambiarNivel();
}

void LevelManager::MenuPrincipal(bool levelEnded) {
    _nombreNivel = kMenu;
    shell::SoundManager::Instance().PlayBoton();
    if (!levelEnded) {
        data::GlobalDataManager::Instance().ActualizarContadorProgaganda();
        services::ServicesManager::Instance().LogEvent(services::EventIds::event_quit_level,
                                                       analytics::kParameterLevel, _codNivelLog);
    }
    CambiarNivel();
}

void LevelManager::SiguienteNivel() {
    _nombreNivel = engine().screens().currentName();
    if (_tipoJuego == data::enmTipoJuego::Normal) ui::SceneParam::setParam("nivel", std::to_string(_codNivel + 1));
    shell::SoundManager::Instance().PlayBoton();
    CambiarNivel();
}

void LevelManager::ErrorCargaReintentar() {
    shell::SoundManager::Instance().PlayBoton();
    _nombreNivel = engine().screens().currentName();
    CambiarNivel();
}

void LevelManager::ErrorCargaVolverInicio() {
    shell::SoundManager::Instance().PlayBoton();
    _nombreNivel = kMenu;
    CambiarNivel();
}

void LevelManager::CambiarNivel() {
    engine().SetTimeScale(1);
    engine().screens().Load(_nombreNivel);
}

void LevelManager::OnDisable() { DejarDeEscuchar(); }

void LevelManager::OnDestroy() {
    op.Release();
    cartasTema_.clear();
}

void LevelManager::ExposeState(nlohmann::json& state) const {
    state["EstadoJuego"] = static_cast<int>(EstadoJuego);
    state["TiempoSegundos"] = TiempoSegundos;
    state["TiempoLimite"] = TiempoLimite;
    state["tipoJuego"] = static_cast<int>(_tipoJuego);
    state["codNivel"] = _codNivel;
    state["codNivelLog"] = _codNivelLog;
    state["tema"] = tema;
    state["filas"] = filas;
    state["columnas"] = columnas;
    state["cantJugadores"] = _cantJugadores;
    state["turnoJugador"] = turnoJugador_;
    if (!errorNivel_.empty()) state["error"] = errorNivel_;
}

}  // namespace session
