#include "session/level_manager_vs.h"

#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "decks/deck_status.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/analytics/standard_names.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "session/carga_fichas_random.h"
#include "session/game_screen_layout.h"
#include "ui/scene_param.h"
#include "session/ui_game_over_vs.h"
#include "session/ui_pause_game.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

namespace session {
namespace {

constexpr const char* kMensajeNivelInvalido = "ErrorCarga.NivelInvalido";
constexpr const char* kMensajeErrorCarga = "ErrorCarga.Mensaje";

const char* Nombre(enmEstadoJuego estado) {
    switch (estado) {
        case enmEstadoJuego::Activo: return "Activo";
        case enmEstadoJuego::Pausado: return "Pausado";
        case enmEstadoJuego::PreActivo: return "PreActivo";
        case enmEstadoJuego::Terminado: return "Terminado";
    }
    return "?";
}

void Mostrar(const engine::Ref<engine::Node>& node, bool visible) {
    if (engine::Node* n = node.get()) n->SetActive(visible);
}

}  // namespace

LevelManagerVs::LevelManagerVs() = default;
LevelManagerVs::~LevelManagerVs() = default;

void LevelManagerVs::Start() {
    services::ServicesManager::Instance().LogEvent(
        analytics::kEventScreenView,
        {{analytics::kParameterScreenName, kScreenName}, {analytics::kParameterScreenClass, "LevelManagerVs"}});

    puntosActual_ = {0, 0};
    EstadoJuego_ = enmEstadoJuego::PreActivo;
    MenuErrorCarga.Ocultar();

    if (auto* pausa = PausaUI.get()) pausa->init(*this);
    if (auto* resultados = GameOverUI.get()) resultados->init(*this);

    if (!LeerNivel()) return;
    StartRoutine(CargarTema());
}

bool LevelManagerVs::LeerNivel() {
    const std::string nivel = ui::SceneParam::getParam("nivel");
    tema_ = ui::SceneParam::getParam("tema");
    lista_ = LoadLevelList(engine().resources(), kJuegoRapidoListPath);
    std::string error;
    const std::optional<int> numero = ParseNivel(nivel);
    if (numero) {
        codNivel_ = *numero;
        codNivelLog_ = codNivel_ + kCodigoBase;
        _nivelItem = lista_.Playable(codNivel_, &error);
    } else {
        error = "the screen parameter \"nivel\" is '" + nivel + "', not a board number from 1";
    }
    if (!_nivelItem) {
        nivelInvalido_ = true;
        engine::Log::Error(std::string(kScreenName) + ": no board to deal: " + error);
        MenuErrorCarga.Mostrar(kMensajeNivelInvalido, false);
        return false;
    }
    columnas_ = _nivelItem->columnas;
    filas_ = _nivelItem->filas;
    return true;
}

engine::Routine LevelManagerVs::CargarTema() {
    Mostrar(ContadorPanel, true);
    Mostrar(ContadorTiempo, false);
    Mostrar(ContadorJugador1, false);
    Mostrar(ContadorJugador2, false);

    op = decks::ContentManager::Instance().content().LoadImages(tema_);
    auto cargado = [this] { return op.done(); };
    co_await engine::WaitUntil(cargado);
    if (op.status() != content::OperationStatus::Succeeded) {
        ErrorCarga();
        co_return;
    }
    cartasTema = op.result();
    IniciarJuego();
    if (!tablero_) co_return;
    co_await ContadorInicio();
}

void LevelManagerVs::ErrorCarga() {
    engine::Log::Warning(std::string(kScreenName) + ": the cards of deck '" + tema_ + "' did not load: " +
                         (op.error().empty() ? "no reason given" : op.error()));
    Mostrar(ContadorPanel, false);
    MenuErrorCarga.Mostrar(kMensajeErrorCarga, true);
    // A key the catalogue does not know is the opening screen's mistake, not a content fault.
    const decks::DeckData* deck = decks::ContentManager::Instance().Decks.Find(tema_);
    if (!deck) return;
    const std::string estado(decks::ToString(deck->Estado));
    services::ServicesManager::Instance().ReportNonFatal("No se pudo cargar el tema: " + tema_ +
                                                         ". El estado es: " + estado);
}

void LevelManagerVs::IniciarJuego() {
    for (const auto& texto : txtMovimientos)
        if (auto* label = texto.get()) label->SetText("0");
    if (!CrearNuevoTablero()) return;
    primerTurno_ = true;
    InicioTurnoJugador(0);
}

bool LevelManagerVs::CrearNuevoTablero() {
    QuitarTablero();
    std::unique_ptr<engine::Node> nodo = engine().templates().Instantiate(TableroPlantilla);
    auto* t = nodo ? nodo->GetComponent<board::TableroFichas>() : nullptr;
    if (!t) {
        engine::Log::Error(std::string(kScreenName) + ": the board template '" + TableroPlantilla +
                           "' does not make a board");
        MenuErrorCarga.Mostrar(kMensajeNivelInvalido, false);
        return false;
    }
    AgregarTablero(node(), std::move(nodo));
    tablero_ = t;
    t->ContenedorTablero = ContenedorTablero;
    t->Estado = board::enmEstadoTablero::Inactivo;
    engine::Ref<LevelManagerVs> self(this);
    finTableroToken_ = t->FinTablero.Add([self] {
        if (auto* m = self.get()) m->finTablero();
    });
    inicioTurnoToken_ = t->InicioTurno.Add([self](int jugador) {
        if (auto* m = self.get()) m->InicioTurnoJugador(jugador);
    });
    t->CardImages = cartasTema;
    t->Jugadores = kJugadores;
    t->QuitaParesEncontrados = false;
    t->MostrarCartaNoGirada = false;
    if (auto* contenedor = ContenedorTablero.get()) AjustarContenedor(*contenedor, *t, filas_, columnas_, _nivelItem->RotGrados);

    bool repartido = false;
    if (_nivelItem->HasTemplate()) {
        std::string error;
        const auto grid = CargaFichasRandom(_nivelItem->tableroDef, filas_, columnas_, engine().random(), &error);
        if (grid)
            repartido = t->initTablero(filas_, columnas_, *grid);
        else
            engine::Log::Error(std::string(kScreenName) + ": " + error);
    } else {
        repartido = t->initTablero(filas_, columnas_);
    }
    if (!repartido) {
        engine::Log::Error(std::string(kScreenName) + ": board " + std::to_string(codNivel_) + " of " +
                           kJuegoRapidoListPath + " cannot be dealt");
        QuitarTablero();
        Mostrar(ContadorPanel, false);
        MenuErrorCarga.Mostrar(kMensajeNivelInvalido, false);
        return false;
    }
    modificadores_.Setup(*_nivelItem);
    return true;
}

void LevelManagerVs::QuitarTablero() {
    auto* t = tablero_.get();
    if (!t) return;
    t->FinTablero.Remove(finTableroToken_);
    t->InicioTurno.Remove(inicioTurnoToken_);
    t->node().Destroy();
    tablero_.reset();
}

engine::Routine LevelManagerVs::ContadorInicio() {
    co_await engine::WaitSeconds(kEsperaContador);
    Mostrar(ContadorJugador1, true);
    Mostrar(ContadorTiempo, true);
    co_await engine::WaitSeconds(kDuracionContador);
    Mostrar(ContadorPanel, false);
    TiempoSegundos_ = 0;
    EstadoJuego_ = enmEstadoJuego::Activo;
    if (auto* t = tablero_.get()) t->Estado = board::enmEstadoTablero::Activo;
    engine::Log::Info("Juego nuevo iniciado");
}

void LevelManagerVs::InicioTurnoJugador(int jugadorActual) {
    turnoJugador_ = jugadorActual;
    if (primerTurno_)
        primerTurno_ = false;
    else
        shell::SoundManager::Instance().PlaySingle(AudioError);
    for (std::size_t i = 0; i < IconoActivo.size(); ++i)
        if (auto* icono = IconoActivo[i].get())
            icono->SetSprite(static_cast<int>(i) == jugadorActual ? jugadorActivo : jugadorInactivo);
    for (std::size_t i = 0; i < FondoInactivo.size(); ++i)
        Mostrar(FondoInactivo[i], static_cast<int>(i) != jugadorActual);
}

void LevelManagerVs::Update() {
    if (engine().input().backPressed()) {
        if (EstadoJuego_ == enmEstadoJuego::Pausado)
            Continuar();
        else if (EstadoJuego_ == enmEstadoJuego::Activo)
            PausarJuego();
    }
    if (EstadoJuego_ != enmEstadoJuego::Activo) return;

    board::TableroFichas* t = tablero_.get();
    if (t && turnoJugador_ >= 0 && turnoJugador_ < kJugadores &&
        static_cast<std::size_t>(turnoJugador_) < t->Jugador.size()) {
        const int puntos = t->Jugador[static_cast<std::size_t>(turnoJugador_)].Puntos;
        if (puntos != puntosActual_[static_cast<std::size_t>(turnoJugador_)]) MostrarPuntos(turnoJugador_, puntos);
    }

    const float dt = engine().time().deltaTime;
    TiempoSegundos_ += dt;
    if (TiempoLimite > 0 && TiempoLimite - TiempoSegundos_ <= 0) {
        TiempoSegundos_ = 0;
        EstadoJuego_ = enmEstadoJuego::Terminado;
        if (t) t->Estado = board::enmEstadoTablero::Inactivo;
        if (auto* resultados = GameOverUI.get()) resultados->node().SetActive(true);
        return;
    }
    if (t) modificadores_.Step(dt, *t);
}

void LevelManagerVs::MostrarPuntos(int jugador, int puntos) {
    const auto i = static_cast<std::size_t>(jugador);
    if (i < puntosActual_.size()) puntosActual_[i] = puntos;
    if (i < txtMovimientos.size())
        if (auto* label = txtMovimientos[i].get()) label->SetText(Numero(puntos));
}

void LevelManagerVs::finTablero() {
    board::TableroFichas* t = tablero_.get();
    if (!t) return;
    const auto puntos = [t](std::size_t i) { return i < t->Jugador.size() ? t->Jugador[i].Puntos : 0; };
    for (int i = 0; i < kJugadores; ++i) MostrarPuntos(i, puntos(static_cast<std::size_t>(i)));
    if (auto* resultados = GameOverUI.get()) {
        resultados->node().SetActive(true);
        resultados->SetFinJuego(puntos(0), puntos(1));
    }
    EstadoJuego_ = enmEstadoJuego::Terminado;
    shell::SoundManager::Instance().PlaySingle(AudioGana);
    data::GlobalDataManager::Instance().FinNivelVsLocal(codNivelLog_);
}

void LevelManagerVs::Pausa() {
    if (EstadoJuego_ == enmEstadoJuego::Pausado) {
        Continuar();
        return;
    }
    if (EstadoJuego_ != enmEstadoJuego::Activo) return;
    shell::SoundManager::Instance().PlayBoton();
    PausarJuego();
}

void LevelManagerVs::PausarJuego() {
    engine().SetTimeScale(0);
    EstadoJuego_ = enmEstadoJuego::Pausado;
    if (auto* t = tablero_.get()) t->Estado = board::enmEstadoTablero::Inactivo;
    if (auto* pausa = PausaUI.get()) pausa->node().SetActive(true);
}

void LevelManagerVs::Continuar() {
    shell::SoundManager::Instance().PlayBoton();
    EstadoJuego_ = enmEstadoJuego::Activo;
    if (auto* t = tablero_.get()) t->Estado = board::enmEstadoTablero::Activo;
    engine().SetTimeScale(1);
    if (auto* pausa = PausaUI.get()) pausa->node().SetActive(false);
}

void LevelManagerVs::Reintentar(bool levelEnded) {
    _nombreNivel = engine().screens().currentName();
    shell::SoundManager::Instance().PlayBoton();
    if (!levelEnded) {
        data::GlobalDataManager::Instance().ActualizarContadorProgaganda();
        services::ServicesManager::Instance().LogEvent(services::EventIds::event_restart_level,
                                                       analytics::kParameterLevel, codNivelLog_);
    }
    CambiarNivel();
}

void LevelManagerVs::MenuPrincipal(bool levelEnded) {
    _nombreNivel = kMenu;
    shell::SoundManager::Instance().PlayBoton();
    if (!levelEnded) {
        data::GlobalDataManager::Instance().ActualizarContadorProgaganda();
        services::ServicesManager::Instance().LogEvent(services::EventIds::event_quit_level,
                                                       analytics::kParameterLevel, codNivelLog_);
    }
    CambiarNivel();
}

void LevelManagerVs::SiguienteNivel() {
    _nombreNivel = engine().screens().currentName();
    shell::SoundManager::Instance().PlayBoton();
    CambiarNivel();
}

void LevelManagerVs::ErrorCargaReintentar() {
    _nombreNivel = engine().screens().currentName();
    shell::SoundManager::Instance().PlayBoton();
    CambiarNivel();
}

void LevelManagerVs::ErrorCargaVolverInicio() {
    _nombreNivel = kMenu;
    shell::SoundManager::Instance().PlayBoton();
    CambiarNivel();
}

void LevelManagerVs::Rotar(float grados) {
    modificadores_._rotarGrados = grados;
    modificadores_._rotarGradosPendientes = grados;
}

void LevelManagerVs::CambiarNivel() {
    engine().SetTimeScale(1);
    engine().screens().Load(_nombreNivel);
}

void LevelManagerVs::OnDisable() {
    if (auto* t = tablero_.get()) {
        t->FinTablero.Remove(finTableroToken_);
        t->InicioTurno.Remove(inicioTurnoToken_);
    }
}

void LevelManagerVs::OnDestroy() {
    if (op.valid()) op.Release();
}

void LevelManagerVs::ExposeState(nlohmann::json& state) const {
    state["EstadoJuego"] = Nombre(EstadoJuego_);
    state["turnoJugador"] = turnoJugador_;
    state["TiempoSegundos"] = TiempoSegundos_;
    state["tema"] = tema_;
    state["_codNivelLog"] = codNivelLog_;
    state["_puntosActual"] = puntosActual_;
}

}  // namespace session
