/*
 * Runs one game screen from loading to leaving. Awake wires the panels, Start reads the level, and
 * the CargarTema routine waits for the deck, loads its faces, deals the board and sets the phase
 * to Activo; from then on Update advances the clock and the board's modifiers. SetFase brings the
 * board, the time scale and the pause panel into line with EstadoJuego. Failures before play go
 * through DetenerConError to the error panel, and leaving or retrying goes through CambiarNivel,
 * which loads a screen by name instead of resetting the game in place.
 */
#include "session/controlador_nivel.h"

#include "board/memory_card.h"
#include "board/pair_draw.h"
#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "decks/deck_status.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "platform/analytics/standard_names.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "session/carga_fichas_random.h"
#include "session/celebracion.h"
#include "session/game_screen_layout.h"
#include "session/ui_error_carga.h"
#include "session/ui_espera_tema.h"
#include "session/ui_pause_game.h"
#include "shell/sound_manager.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

namespace session {
namespace {

constexpr const char* kErrorTema = "No se pudo cargar el tema: {0}. El estado es: {1}";
constexpr const char* kMensajeNivelInvalido = "ErrorCarga.NivelInvalido";
constexpr const char* kMensajeErrorCarga = "ErrorCarga.Mensaje";
constexpr const char* kMensajeSinConexion = "ErrorCarga.SinConexion";
constexpr const char* kMensajeTemaDesconocido = "ErrorCarga.TemaDesconocido";
constexpr const char* kMensajeDaniado = "ErrorCarga.Daniado";
constexpr const char* kMensajeGuardar = "ErrorCarga.Guardar";

// Replaces the first occurrence of the mark only, and returns the text unchanged when the mark is
// absent. Calls are nested to fill several marks, the inner one first.
std::string Reemplazar(std::string text, const std::string& marca, const std::string& valor) {
    if (const auto at = text.find(marca); at != std::string::npos) text.replace(at, marca.size(), valor);
    return text;
}

}  // namespace

const char* Nombre(enmEstadoJuego estado) {
    switch (estado) {
        case enmEstadoJuego::Activo: return "Activo";
        case enmEstadoJuego::Pausado: return "Pausado";
        case enmEstadoJuego::PreActivo: return "PreActivo";
        case enmEstadoJuego::Terminado: return "Terminado";
    }
    return "?";
}

// Paths are looked up from this node's parent, so the controller must sit beside "MainCanvas" and
// "CanvasTablero". Start uses MenuErrorCarga without a null check and relies on this having run.
void ControladorNivel::Awake() {
    const engine::Node& root = *node().parent();
    UIPauseGame& pausa = ui::Require<UIPauseGame>(root, "MainCanvas/UIPauseGame");
    UIErrorCarga& error = ui::Require<UIErrorCarga>(root, "MainCanvas/MenuErrorCarga");
    UIEsperaTema& espera = ui::Require<UIEsperaTema>(root, "MainCanvas/EsperaTema");
    auto& botonPausa = ui::Require<ui::GameButton>(root, "MainCanvas/SafeArea/Encabezado/BotonPausa");
    ContenedorTablero = &ui::RequireNode(root, "CanvasTablero/SafeArea/AreaTablero/ContenedorTablero");
    celebracion_ = &ui::Require<Celebracion>(root, "MainCanvas/Celebracion");
    PausaUI = &pausa;
    MenuErrorCarga = &error;
    EsperaUI = &espera;
    subs_.Add(espera, espera.onInicio, [this] { ErrorCargaVolverInicio(); });
    subs_.Add(botonPausa, botonPausa.onClick, [this] { Pausa(); });
    subs_.Add(pausa, pausa.onContinuar, [this] { Continuar(); });
    subs_.Add(pausa, pausa.onReintentar, [this] { Reintentar(false); });
    subs_.Add(pausa, pausa.onMenu, [this] { MenuPrincipal(false); });
    subs_.Add(error, error.onReintentar, [this] { ErrorCargaReintentar(); });
    subs_.Add(error, error.onInicio, [this] { ErrorCargaVolverInicio(); });
}

void ControladorNivel::Start() {
    services::ServicesManager::Instance().LogEvent(
        analytics::kEventScreenView,
        {{analytics::kParameterScreenName, pantalla_}, {analytics::kParameterScreenClass, clase_}});
    // No board exists yet; this call hides the pause panel and puts the time scale at 1 before
    // loading begins.
    SetFase(enmEstadoJuego::PreActivo);
    MenuErrorCarga->Ocultar();
    std::string error;
    if (!LeerNivel(error)) {
        DetenerConError(error, kMensajeNivelInvalido, false);
        return;
    }
    // Copied before the routine starts, because CargarTema sizes the card faces and deals the grid
    // from them.
    filas = _nivelItem.filas;
    columnas = _nivelItem.columnas;
    StartRoutine(CargarTema());
}

engine::Routine ControladorNivel::CargarTema() {
    AntesDeCargar();
    // A deck that a running download pass has still to fetch (on a first run, the start-up
    // pass) is not a failure: the screen waits for it, showing how far the download is.
    if (decks::ContentManager::Instance().Espera(tema)) {
        esperandoTema_ = true;
        engine::Log::Info(std::string(pantalla_) + ": the deck '" + tema + "' is still downloading; waiting for it");
        if (UIEsperaTema* espera = EsperaUI.get()) espera->Mostrar();
        // Polled until no pass has the deck still to fetch, moving the progress display on the
        // way. The end of the wait does not mean the download succeeded; the status of the load
        // below decides that.
        const auto llego = [this] {
            const auto espera = decks::ContentManager::Instance().Espera(tema);
            if (espera)
                if (UIEsperaTema* panel = EsperaUI.get()) panel->SetProgreso(espera->fraccion);
            return !espera;
        };
        co_await engine::WaitUntil(llego);
        esperandoTema_ = false;
        if (UIEsperaTema* espera = EsperaUI.get()) espera->Ocultar();
    }
    // The faces are decoded no larger than a card of this board can be drawn.
    const engine::Node* contenedor = ContenedorTablero.get();
    const int lado = contenedor ? LadoMaximoCarta(*contenedor, filas, columnas) : 0;
    op_ = decks::ContentManager::Instance().content().LoadImages(tema, lado);
    const auto cargado = [this] { return op_.done(); };
    co_await engine::WaitUntil(cargado);
    // Stops before any board is created, so the phase stays PreActivo. The error panel offers a
    // retry here, unlike after an invalid level.
    if (op_.status() != content::OperationStatus::Succeeded) {
        const std::string why = op_.error().empty() ? "no reason given" : op_.error();
        DetenerConError("the deck '" + tema + "' could not be loaded: " + why, CausaErrorTema(op_.failure()), true);
        // A key outside the catalogue is the opening screen's mistake, not a content failure.
        if (const decks::DeckData* deck = decks::ContentManager::Instance().Decks.Find(tema))
            services::ServicesManager::Instance().ReportNonFatal(
                Reemplazar(Reemplazar(kErrorTema, "{0}", tema), "{1}", std::string(decks::ToString(deck->Estado))));
        co_return;
    }
    cartasTema_ = op_.result();
    // On false the error panel is already up, so the routine just ends.
    if (!CrearNuevoTablero()) co_return;
    AlRepartir();
    if (ConCuentaAtras()) co_await CuentaAtras();
    // Zeroed right before the phase turns Activo: Update adds no time in other phases, so neither
    // loading nor a countdown costs the player any.
    TiempoSegundos = 0;
    SetFase(enmEstadoJuego::Activo);
    engine::Log::Info("Juego nuevo iniciado");
}

// Finishes at once, so awaiting this one adds no delay before play.
engine::Routine ControladorNivel::CuentaAtras() { co_return; }

// Picks the message key for a failed load, from the most specific cause to the general one. An
// unknown deck comes first, since nothing else can be said of it; for a deck still to be
// downloaded the last download failure counts rather than `carga`. For example, a pending deck
// with no recorded failure gives the no-connection message when the network is down and the
// general one when it is up.
const char* ControladorNivel::CausaErrorTema(content::FailureKind carga) const {
    decks::ContentManager& contenido = decks::ContentManager::Instance();
    const decks::DeckData* deck = contenido.Decks.Find(tema);
    if (!deck || carga == content::FailureKind::NotInCatalogue) return kMensajeTemaDesconocido;
    if (deck->Estado == decks::enmDeckStatus::DescargaPendiente) {
        // Not on the device: what the last pass that tried it ran into.
        switch (contenido.UltimoFallo(tema)) {
            case content::FailureKind::Network: return kMensajeSinConexion;
            case content::FailureKind::Damaged: return kMensajeDaniado;
            case content::FailureKind::Storage: return kMensajeGuardar;
            case content::FailureKind::None: return contenido.RedDisponible() ? kMensajeErrorCarga : kMensajeSinConexion;
            default: return kMensajeErrorCarga;
        }
    }
    return carga == content::FailureKind::Damaged ? kMensajeDaniado : kMensajeErrorCarga;
}

// Deals a fresh board in place of any earlier one and returns whether it succeeded. Each failure
// path has called DetenerConError before returning false, so callers only need to stop.
bool ControladorNivel::CrearNuevoTablero() {
    QuitarTablero();
    std::unique_ptr<engine::Node> nodo = engine().templates().Instantiate(TableroPlantilla);
    board::TableroFichas* t = nodo ? nodo->GetComponent<board::TableroFichas>() : nullptr;
    if (!t) {
        DetenerConError("the board template '" + TableroPlantilla + "' gives no board", kMensajeNivelInvalido, false);
        return false;
    }
    t->ContenedorTablero = ContenedorTablero;
    // Bonus popups go beside the board, under the header, when there is room.
    if (engine::Node* contenedor = ContenedorTablero.get()) t->ZonaPopups = contenedor->parent();
    // Stays inactive until SetFase(Activo), so the board is dealt and visible before it is in
    // play.
    t->Estado = board::enmEstadoTablero::Inactivo;
    // Ownership of the node passes on here; `t` remains usable because the node itself is not
    // copied, only its owner changes.
    AgregarTablero(node(), std::move(nodo));
    tablero = t;
    // Kept apart from the panels' subscriptions, so that QuitarTablero can drop these with the
    // board and leave the panels wired.
    subsTablero_.Add(*t, t->FinTablero, [this] { finTablero(); });
    subsTablero_.Add(*t, t->InicioTurno, [this](int jugador) { InicioTurnoJugador(jugador); });
    t->QuitaParesEncontrados = false;
    t->Jugadores = Jugadores();
    t->MostrarCartaNoGirada = MostrarDorso();
    t->CardImages = cartasTema_;
    // The grid first, so that the container and the tray take the shape of the cards dealt.
    std::string error = "see the board's error above";
    std::optional<board::Grid<int>> grid;
    if (_nivelItem.HasTemplate()) {
        grid = CargaFichasRandom(_nivelItem.tableroDef, filas, columnas, engine().random(), &error);
    } else if (!(grid = board::GenerarTablero(filas, columnas, engine().random(), &error))) {
        engine::Log::Error("TableroFichas: " + error + "; no board is dealt");
    }
    bool dealt = false;
    if (grid) {
        if (engine::Node* contenedor = ContenedorTablero.get())
            AjustarContenedor(*contenedor, *t, *grid, _nivelItem.RotGrados);
        // initTablero is given no place for an error text, so if it fails the message set at the
        // start, pointing to the board's own log entry, is the one reported.
        dealt = t->initTablero(filas, columnas, *grid);
    }
    if (!dealt) {
        // A board that could not be dealt does not stay on the screen.
        QuitarTablero();
        DetenerConError("level " + std::to_string(_codNivel) + " cannot be dealt: " + error, kMensajeNivelInvalido,
                        false);
        return false;
    }
    // Starts from a blank value so that no half-finished turn or timer of an earlier board carries
    // over.
    modificadores_ = BoardModifiers{};
    modificadores_.Setup(_nivelItem);
    return true;
}

// Drops the subscriptions before destroying the board, so none of them is left tied to a destroyed
// board. Does no harm when there is no board.
void ControladorNivel::QuitarTablero() {
    subsTablero_.Clear();
    if (board::TableroFichas* t = tablero.get()) t->node().Destroy();
    tablero.reset();
}

// Records and logs the failure, then calls AlDetenerse before showing the panel. It leaves the
// phase alone: during loading that is PreActivo, in which Update runs no clock. Callers must
// return afterwards.
void ControladorNivel::DetenerConError(const std::string& message, const char* messageKey, bool conReintento) {
    errorNivel_ = message;
    engine::Log::Error(std::string(pantalla_) + ": no board to deal: " + message +
                       "; the game is not set up and no board is dealt");
    AlDetenerse();
    MenuErrorCarga->Mostrar(messageKey, conReintento);
}

// Call this rather than assigning EstadoJuego when the whole screen should follow. Only Activo
// makes the board active, and only Pausado stops scaled time and shows the pause panel; every
// other phase runs at scale 1. A missing board or panel is skipped.
void ControladorNivel::SetFase(enmEstadoJuego fase) {
    EstadoJuego = fase;
    if (board::TableroFichas* t = tablero.get())
        t->Estado = fase == enmEstadoJuego::Activo ? board::enmEstadoTablero::Activo : board::enmEstadoTablero::Inactivo;
    engine().SetTimeScale(fase == enmEstadoJuego::Pausado ? 0.0f : 1.0f);
    if (UIPauseGame* pausa = PausaUI.get()) pausa->node().SetActive(fase == enmEstadoJuego::Pausado);
}

// Halts the game without the pause panel and without touching the time scale, which
// SetFase(Pausado) would change. Since PausaVisible is then false, the pause button does nothing
// and the back button turns to CerrarOtroPanel; Continuar resumes.
void ControladorNivel::Detener() {
    EstadoJuego = enmEstadoJuego::Pausado;
    if (board::TableroFichas* t = tablero.get()) t->Estado = board::enmEstadoTablero::Inactivo;
}

void ControladorNivel::Update() {
    // Handled before the phase check below, because back must also work while the game is halted.
    // The first match wins: pause a running game, close the pause panel, or close another panel
    // and resume.
    if (engine().input().backPressed()) {
        if (EstadoJuego == enmEstadoJuego::Activo)
            Pausar(false);
        else if (PausaVisible())
            Continuar();
        else if (CerrarOtroPanel())
            Continuar();
    }
    if (EstadoJuego != enmEstadoJuego::Activo) return;
    board::TableroFichas* t = tablero.get();
    if (!t) return;
    ActualizarMarcadores();

    const float dt = engine().time().deltaTime;
    TiempoSegundos += dt;
    // A limit of 0 or less means no limit. With a limit of 60 and 59.98 seconds played, a frame of
    // 0.03 leaves -0.01 and ends the game; the return keeps the ended board from being stepped.
    // TiempoAgotado runs with the phase already Terminado and the clock at 0.
    if (TiempoLimite > 0 && TiempoLimite - TiempoSegundos <= 0) {
        TiempoSegundos = 0;
        SetFase(enmEstadoJuego::Terminado);
        TiempoAgotado();
        return;
    }
    modificadores_.Step(dt, *t);
    // Between the time limit and the board's next turn or swap nothing here needs a frame
    // (the solo screen's clock asks for its own seconds): the loop may sleep until then.
    if (TiempoLimite > 0) engine().WakeWithin(TiempoLimite - TiempoSegundos);
    // Infinity when the board has no modifiers, so this request then sets no earlier wake-up.
    engine().WakeWithin(modificadores_.SecondsToNext());
}

// The panel's entrance starts first and does not depend on the rest, so the results still appear
// when there is no celebration or board. If the board has no first card the list of points is
// empty: the chime plays and no burst shows.
void ControladorNivel::Celebrar(engine::Node* resultados) {
    if (resultados) EntrarTrasCelebracion(*resultados);
    Celebracion* celebracion = celebracion_.get();
    board::TableroFichas* t = tablero.get();
    if (!celebracion || !t) return;
    // The board keeps the first card of the last pair; its twin is the other card found last.
    std::vector<engine::Vec2> puntos;
    if (const board::MemoryCard* primera = t->primeraCarta()) {
        for (const board::MemoryCard* card : t->Cards())
            if (card == primera || card->codigo == primera->codigo)
                puntos.push_back(engine().camera().WorldToScreen(card->node().position().xy()));
    }
    celebracion->Celebrar(puntos);
}

void ControladorNivel::Sonar() const { shell::SoundManager::Instance().PlayBoton(); }

// Acts as a toggle: it pauses a running game and resumes one whose pause panel is showing. In any
// other state, such as loading or a finished game, the press is ignored.
void ControladorNivel::Pausa() {
    if (EstadoJuego == enmEstadoJuego::Activo)
        Pausar(true);
    else if (PausaVisible())
        Continuar();
}

void ControladorNivel::Pausar(bool conSonido) {
    if (conSonido) Sonar();
    SetFase(enmEstadoJuego::Pausado);
}

// Asks the panel rather than the phase, because Detener also sets Pausado without showing it.
bool ControladorNivel::PausaVisible() const {
    const UIPauseGame* pausa = PausaUI.get();
    return pausa && pausa->node().activeInHierarchy();
}

void ControladorNivel::Continuar() {
    Sonar();
    SetFase(enmEstadoJuego::Activo);
}

// Loads the current screen again under its own name, so a retry passes through the whole loading
// sequence. `levelEnded` tells Salir whether the game was already over.
void ControladorNivel::Reintentar(bool levelEnded) {
    Salir(engine().screens().currentName(), levelEnded, services::EventIds::event_restart_level);
}

void ControladorNivel::MenuPrincipal(bool levelEnded) {
    Salir(ui::screen::kMenu, levelEnded, services::EventIds::event_quit_level);
}

// Leaving a game that is still running counts for the ads and is reported.
void ControladorNivel::Salir(const std::string& pantalla, bool levelEnded, const char* evento) {
    Sonar();
    if (!levelEnded) {
        data::GlobalDataManager::Instance().ActualizarContadorProgaganda();
        services::ServicesManager::Instance().LogEvent(evento, analytics::kParameterLevel, _codNivelLog);
    }
    CambiarNivel(pantalla);
}

// Opens the same screen without the count and the event of Salir, as no running game is being
// abandoned. Which level comes next is not chosen here.
void ControladorNivel::SiguienteNivel() {
    Sonar();
    CambiarNivel(engine().screens().currentName());
}

void ControladorNivel::ErrorCargaReintentar() {
    Sonar();
    // A deck still to be fetched that no pass is fetching: the retry fetches it, so the screen
    // opened again waits for that download instead of failing the same way.
    decks::ContentManager& contenido = decks::ContentManager::Instance();
    if (const decks::DeckData* deck = contenido.Decks.Find(tema))
        if (deck->Estado == decks::enmDeckStatus::DescargaPendiente && !contenido.Espera(tema))
            contenido.IniciarDescargas();
    CambiarNivel(engine().screens().currentName());
}

void ControladorNivel::ErrorCargaVolverInicio() {
    Sonar();
    CambiarNivel(ui::screen::kMenu);
}

// The time scale belongs to the engine and outlives this screen; leaving from the pause panel
// without this line would carry the 0 into the next one.
void ControladorNivel::CambiarNivel(const std::string& pantalla) {
    engine().SetTimeScale(1);
    engine().screens().Load(pantalla);
}

// The operation is valid only if loading was reached; an unreadable level ends in Start before
// that, hence the check.
void ControladorNivel::OnDestroy() {
    if (op_.valid()) op_.Release();
    cartasTema_.clear();
}

void ControladorNivel::ExposeState(nlohmann::json& state) const {
    state["EstadoJuego"] = Nombre(EstadoJuego);
    state["TiempoSegundos"] = TiempoSegundos;
    state["TiempoLimite"] = TiempoLimite;
    state["tema"] = tema;
    state["filas"] = filas;
    state["columnas"] = columnas;
    state["_codNivel"] = _codNivel;
    state["_codNivelLog"] = _codNivelLog;
    state["turnoJugador"] = turnoJugador_;
    // Present only after a failure, so the key's absence means that DetenerConError has recorded
    // nothing.
    if (!errorNivel_.empty()) state["error"] = errorNivel_;
    state["esperandoTema"] = esperandoTema_;
    ExponerEstado(state);
}

}  // namespace session
