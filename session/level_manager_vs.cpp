/*
 * Runs a two-player match on one board by filling in the steps that `ControladorNivel` leaves to
 * its screens. `Awake` binds the screen's parts, `LeerNivel` picks the board from the screen
 * parameters, and `AlRepartir` zeroes the scores and hands side 0 the first turn. During play,
 * points are read from the board's `Jugador` entries and copied to `puntosActual_` and the labels.
 * `finTablero` writes both final scores, shows the results and records the game. A side's number,
 * 0 or 1, is the index into the score array and the lists of labels, icons and backgrounds.
 */
#include "session/level_manager_vs.h"

#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "session/level_item_list.h"
#include "session/ui_game_over_vs.h"
#include "session/versus_art.h"
#include "shell/sound_manager.h"
#include "ui/parts.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

namespace session {
namespace {

// A node that is no longer there is skipped, so callers need not check.
void Mostrar(const engine::Ref<engine::Node>& node, bool visible) {
    if (engine::Node* n = node.get()) n->SetActive(visible);
}

}  // namespace

// Until `LeerNivel` has parsed a board number, the log code is the bare base, 20000.
LevelManagerVs::LevelManagerVs() : ControladorNivel(ui::screen::kMultijugador, "LevelManagerVs") {
    ControladorNivel::_codNivelLog = kCodigoBase;
}

void LevelManagerVs::Awake() {
    ControladorNivel::Awake();
    const engine::Node& root = *node().parent();
    UIGameOverVs& resultados = ui::Require<UIGameOverVs>(root, "MainCanvas/UIGameOverVs");
    GameOverUI = &resultados;
    subs_.Add(resultados, resultados.onRematch, [this] { Reintentar(true); });
    subs_.Add(resultados, resultados.onHome, [this] { MenuPrincipal(true); });
    ContadorPanel = &ui::RequireNode(root, "MainCanvas/ContadorPanel");
    ContadorJugador1 = &ui::RequireNode(*ContadorPanel, "ContadorJugador1");
    ContadorJugador2 = &ui::RequireNode(*ContadorPanel, "ContadorJugador2");
    ContadorTiempo = &ui::RequireNode(*ContadorPanel, "ContadorTiempo");
    const engine::Node& marcadores = ui::RequireNode(root, "MainCanvas/SafeArea/Encabezado/Marcadores");
    // The lists are emptied first because position means side: entries left from before would push
    // "Jugador1" away from index 0.
    txtMovimientos.clear();
    IconoActivo.clear();
    FondoInactivo.clear();
    for (const char* lado : {"Jugador1", "Jugador2"}) {
        const engine::Node& tarjeta = ui::RequireNode(marcadores, lado);
        txtMovimientos.emplace_back(&ui::Require<engine::Label>(tarjeta, "Puntos"));
        IconoActivo.emplace_back(&ui::Require<engine::Image>(tarjeta, "Icono/Figura"));
        FondoInactivo.emplace_back(&ui::RequireNode(tarjeta, "FondoInactivo"));
    }
}

// Returns false with `error` filled when "nivel" is not a number or the list has no playable board
// for it. In the first case both level codes keep their earlier values.
bool LevelManagerVs::LeerNivel(std::string& error) {
    const std::string nivel = ui::SceneParam::getParam("nivel");
    ControladorNivel::tema = ui::SceneParam::getParam("tema");
    const LoadedLevelList lista = LoadLevelList(engine().resources(), kJuegoRapidoListPath);
    const std::optional<int> numero = ParseNivel(nivel);
    const LevelItem* item = nullptr;
    if (numero) {
        ControladorNivel::_codNivel = *numero;
        // Board 7 of the list is played as 7 but recorded as 20007, which keeps versus games apart
        // from the plain board numbers.
        ControladorNivel::_codNivelLog = *numero + kCodigoBase;
        item = lista.Playable(*numero, &error);
    } else {
        error = "the screen parameter \"nivel\" is \"" + nivel + "\", not a board number from 1 of " +
                kJuegoRapidoListPath;
    }
    nivelInvalido_ = item == nullptr;
    // The item is copied because `lista` ends with this call.
    if (item) _nivelItem = *item;
    return item != nullptr;
}

// The panel comes up empty while the board loads. `CuentaAtras` later shows the parts for side 0,
// which has the first turn.
void LevelManagerVs::AntesDeCargar() {
    Mostrar(ContadorPanel, true);
    Mostrar(ContadorTiempo, false);
    Mostrar(ContadorJugador1, false);
    Mostrar(ContadorJugador2, false);
}

void LevelManagerVs::AlDetenerse() { Mostrar(ContadorPanel, false); }

void LevelManagerVs::AlRepartir() {
    if (board::TableroFichas* t = tablero()) t->ColorJugador = {colores_vs::Lado(0), colores_vs::Lado(1)};
    puntosActual_ = {0, 0};
    for (const auto& texto : txtMovimientos)
        if (auto* label = texto.get()) label->SetText("0");
    // Must be set before the call below, which clears it. Otherwise a rematch would open with the
    // change-of-turn sound.
    primerTurno_ = true;
    InicioTurnoJugador(0);
}

// The two waits add up to 3 seconds (0.3 + 2.7) from the start of the countdown to the hidden
// panel and the start sound.
engine::Routine LevelManagerVs::CuentaAtras() {
    co_await engine::WaitSeconds(kEsperaContador);
    Mostrar(ContadorJugador1, true);
    Mostrar(ContadorTiempo, true);
    co_await engine::WaitSeconds(kDuracionContador);
    Mostrar(ContadorPanel, false);
    if (AudioGo) shell::SoundManager::Instance().PlaySingle(AudioGo);
}

void LevelManagerVs::InicioTurnoJugador(int jugadorActual) {
    ControladorNivel::InicioTurnoJugador(jugadorActual);
    if (primerTurno_)
        primerTurno_ = false;
    else
        shell::SoundManager::Instance().PlaySingle(AudioError);
    // With side 1 to play, icon 1 gets the active picture, icon 0 the inactive one, and only
    // background 0 is shown below.
    for (std::size_t i = 0; i < IconoActivo.size(); ++i)
        if (auto* icono = IconoActivo[i].get())
            icono->SetSprite(static_cast<int>(i) == jugadorActual ? jugadorActivo : jugadorInactivo);
    for (std::size_t i = 0; i < FondoInactivo.size(); ++i)
        Mostrar(FondoInactivo[i], static_cast<int>(i) != jugadorActual);
}

// Refreshes only the side whose turn it is, and writes its label only when the points have
// changed.
void LevelManagerVs::ActualizarMarcadores() {
    board::TableroFichas* t = tablero();
    const auto lado = static_cast<std::size_t>(turnoJugador_);
    // A negative `turnoJugador_` becomes a huge unsigned number in the cast, so the range checks
    // reject it too.
    if (!t || lado >= puntosActual_.size() || lado >= t->Jugador.size()) return;
    const int puntos = t->Jugador[lado].Puntos;
    if (puntos != puntosActual_[lado]) MostrarPuntos(turnoJugador_, puntos);
}

void LevelManagerVs::MostrarPuntos(int jugador, int puntos) {
    const auto i = static_cast<std::size_t>(jugador);
    if (i < puntosActual_.size()) puntosActual_[i] = puntos;
    if (i < txtMovimientos.size())
        if (auto* label = txtMovimientos[i].get()) label->SetText(std::to_string(puntos));
}

void LevelManagerVs::TiempoAgotado() {
    if (auto* resultados = GameOverUI.get()) resultados->node().SetActive(true);
}

// Without a board it returns at once: no results, no change of phase and no record.
void LevelManagerVs::finTablero() {
    board::TableroFichas* t = tablero();
    if (!t) return;
    const auto puntos = [t](std::size_t i) { return i < t->Jugador.size() ? t->Jugador[i].Puntos : 0; };
    // Both sides are written here, since `ActualizarMarcadores` follows only the side in turn. A
    // side the board does not hold counts as 0.
    for (int i = 0; i < kJugadores; ++i) MostrarPuntos(i, puntos(static_cast<std::size_t>(i)));
    UIGameOverVs* resultados = GameOverUI.get();
    if (resultados) {
        resultados->node().SetActive(true);
        resultados->SetFinJuego(puntos(0), puntos(1));
    }
    SetFase(enmEstadoJuego::Terminado);
    Celebrar(resultados ? &resultados->node() : nullptr);
    shell::SoundManager::Instance().PlaySingle(AudioGana);
    data::GlobalDataManager::Instance().FinNivelVsLocal(_codNivelLog());
}

// Sets the whole angle and the part still to turn to the same value, so a new call replaces the
// earlier angle instead of adding to it.
void LevelManagerVs::Rotar(float grados) {
    modificadores_._rotarGrados = grados;
    modificadores_._rotarGradosPendientes = grados;
}

void LevelManagerVs::ExponerEstado(nlohmann::json& state) const { state["_puntosActual"] = puntosActual_; }

}  // namespace session
