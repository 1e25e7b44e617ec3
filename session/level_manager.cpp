/*
 * Runs a level or board on its screen: picks the definition, keeps the counters current, scores
 * the finished board and serves hints. Awake binds the labels, buttons and panels, and LeerNivel
 * turns the screen parameters into the level item, game type and log number that the later steps
 * rely on. ActualizarMarcadores copies the board's figures to the labels, while finTablero adds
 * the time bonus, shows the results and hands them to the data manager. The class builds on
 * ControladorNivel, and the game phase decides whether a hint may start.
 */
#include "session/level_manager.h"

#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "session/boton_hint.h"
#include "session/info_nivel.h"
#include "session/score_rules.h"
#include "session/ui_game_over.h"
#include "shell/sound_manager.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace session {
namespace {

constexpr const char* kMarcadores = "MainCanvas/SafeArea/Encabezado/Marcadores/";

// "mm:ss", each part at least two digits: 75 s show 01:15, 6000 s show 100:00.
std::string Reloj(int segundos) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", segundos / 60, segundos % 60);
    return text;
}

void Escribir(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->SetText(text);
}

const char* Nombre(data::enmTipoJuego tipo) {
    switch (tipo) {
        case data::enmTipoJuego::JuegoRapido: return "JuegoRapido";
        case data::enmTipoJuego::Normal: return "Normal";
        case data::enmTipoJuego::Multiplayer: return "Multiplayer";
        case data::enmTipoJuego::Online: return "Online";
    }
    return "?";
}

}  // namespace

LevelManager::LevelManager() : ControladorNivel(ui::screen::kProgresivo, kNombreNodo) {}

void LevelManager::Awake() {
    ControladorNivel::Awake();
    // The paths below start at the parent of this node, so the manager must sit directly under the
    // node that holds MainCanvas.
    const engine::Node& root = *node().parent();
    UIGameOver& over = ui::Require<UIGameOver>(root, "MainCanvas/UIGameOver");
    GameOverUI = &over;
    const std::string marcadores = kMarcadores;
    txtMovimientos = &ui::Require<engine::Label>(root, marcadores + "Movimientos/Valor");
    txtTiempo = &ui::Require<engine::Label>(root, marcadores + "Tiempo/Valor");
    txtPuntos = &ui::Require<engine::Label>(root, marcadores + "Puntos/Valor");
    BotonHint& boton = ui::Require<BotonHint>(root, "MainCanvas/SafeArea/Encabezado/Booster_Lupa");
    HintButton = &boton;
    HintUI = &ui::RequireNode(root, "MainCanvas/MenuHint");
    Info = &ui::Require<InfoNivel>(root, "MainCanvas/SafeArea/InfoNivel");
    Info->node().SetActive(false);  // until a level is read
    auto& pulsar = ui::Require<ui::GameButton>(boton.node());
    subs_.Add(pulsar, pulsar.onClick, [this] { Hint(); });
    subs_.Add(over, over.onReintentar, [this] { Reintentar(true); });
    subs_.Add(over, over.onMenu, [this] { MenuPrincipal(true); });
    subs_.Add(over, over.onSiguiente, [this] { SiguienteNivel(); });
}

// Returns false with error filled when the parameters name no playable entry. _codNivel is already
// set by the time Playable refuses, but the item, game type and number of players are not.
bool LevelManager::LeerNivel(std::string& error) {
    const std::string nivel = ui::SceneParam::getParam("nivel");
    const std::string tJuego = ui::SceneParam::getParam("t_juego");
    const bool normal = tJuego == "normal";
    const char* listName = normal ? kLevelListPath : kJuegoRapidoListPath;
    std::optional<LoadedLevelList>& elegida = normal ? ListaNiveles : ListaJuegoRapido;
    // Each list is read once and kept in its optional, problems included; later calls reuse it
    // without logging again.
    if (!elegida) elegida = LoadLevelList(engine().resources(), listName);
    const LoadedLevelList& lista = *elegida;
    const int count = static_cast<int>(lista.list.levelList.size());

    const std::optional<int> numero = ParseNivel(nivel);
    if (!numero || *numero > count) {
        error = "the screen parameter \"nivel\" is \"" + nivel + "\", not a level number from 1 to " +
                std::to_string(count) + " of " + listName;
        return false;
    }
    _codNivel = *numero;
    const LevelItem* item = lista.Playable(_codNivel, &error);
    if (!item) return false;
    _nivelItem = *item;
    if (normal) {
        _maxNiveles = count;
        tema = _nivelItem.tema;
        _tipoJuego = data::enmTipoJuego::Normal;
        _codNivelLog = _codNivel;
        _cantJugadores = 1;
    } else {
        tema = ui::SceneParam::getParam("tema");
        const bool vs = tJuego == "vs";
        _tipoJuego = vs ? data::enmTipoJuego::Multiplayer : data::enmTipoJuego::JuegoRapido;
        _cantJugadores = vs ? 2 : 1;
        // The offset keeps quick boards apart from levels in the stored results: board 3 is logged
        // as 10003, level 3 as 3.
        _codNivelLog = _codNivel + 10000;
    }
    // Versus on this screen scores pairs, not points: no star bar then.
    if (InfoNivel* info = Info.get(); info && _tipoJuego != data::enmTipoJuego::Multiplayer) {
        if (normal)
            info->SetNivel(_codNivel);
        else
            info->SetJuegoRapido(_codNivel, _nivelItem.columnas, _nivelItem.filas);
        info->SetUmbrales(_nivelItem.puntos1Estrella, _nivelItem.puntos2Estrella, _nivelItem.puntos3Estrella);
        info->SetPuntos(0);
        info->node().SetActive(true);
    }
    return true;
}

bool LevelManager::MostrarDorso() const { return data::GlobalDataManager::Instance().AyudaDorso(); }

// Writes a label only when its figure differs from the last one shown, so calling it again without
// a change costs no text update.
void LevelManager::ActualizarMarcadores() {
    board::TableroFichas* t = tablero.get();
    const auto lado = static_cast<std::size_t>(turnoJugador_);
    if (!t || lado >= t->Jugador.size()) return;
    const board::DatosJugadorTablero& datos = t->Jugador[lado];
    if (datos.Movimientos != _movActual) {
        _movActual = datos.Movimientos;
        Escribir(txtMovimientos, std::to_string(_movActual));
    }
    if (datos.Puntos != _puntosActual) {
        _puntosActual = datos.Puntos;
        Escribir(txtPuntos, std::to_string(_puntosActual));
        if (InfoNivel* info = Info.get()) info->SetPuntos(_puntosActual);
    }
    // The side to move has a running clock, so its time is taken as of the end of this frame;
    // another side shows its stored time. The cast drops the fraction: 59.9 s show 00:59.
    const float tiempo = lado == static_cast<std::size_t>(t->jugadorActual()) ? t->TiempoAlFinDelCuadro() : datos.Tiempo;
    const int s = static_cast<int>(tiempo);
    if (s != _secActual) {
        _secActual = s;
        Escribir(txtTiempo, Reloj(s));
    }
    // Nothing here changes before the clock's next second: the loop may sleep until then.
    if (t->Estado != board::enmEstadoTablero::Inactivo) engine().WakeWithin(std::floor(tiempo) + 1 - tiempo);
}

void LevelManager::TiempoAgotado() {
    if (UIGameOver* over = GameOverUI.get()) {
        over->node().SetActive(true);
        over->SetTiempoAgotado();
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
    // This overwrites the label but not _puntosActual, which still holds the plain points. While
    // the board's points stay the same, a later ActualizarMarcadores sees no change and leaves the
    // final score standing.
    Escribir(txtPuntos, std::to_string(puntaje));
    if (InfoNivel* info = Info.get()) info->SetPuntos(puntaje);
    const int estrellas = Estrellas(_nivelItem, puntaje);
    const bool siguiente = _tipoJuego == data::enmTipoJuego::Normal && _codNivel < _maxNiveles;
    UIGameOver* over = GameOverUI.get();
    if (over) {
        over->node().SetActive(true);
        // Puntos already contains Bonus, so the panel gets them split: 120 points with a bonus of
        // 20 are passed as 100 and 20.
        over->SetFinJuego(lado.Puntos - lado.Bonus, lado.Bonus, bonusTiempo, estrellas, siguiente);
    }
    SetFase(enmEstadoJuego::Terminado);
    Celebrar(over ? &over->node() : nullptr);

    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    // Must be read before FinNivel receives this score, so that it is compared with earlier games.
    // Equalling the best is not a record.
    const bool record = puntaje > datos.MejorPuntaje(_codNivelLog);
    shell::SoundManager::Instance().PlaySingle(record ? AudioHighScore : AudioGana);
    if (over) over->SetNewRecord(record);
    datos.FinNivel(_codNivelLog, puntaje, estrellas, lado.Movimientos);
}

void LevelManager::SiguienteNivel() {
    // The parameter has to be set before the base class moves on, since LeerNivel takes the level
    // number from it.
    if (_tipoJuego == data::enmTipoJuego::Normal) ui::SceneParam::setParam("nivel", std::to_string(_codNivel + 1));
    ControladorNivel::SiguienteNivel();
}

void LevelManager::Hint() {
    // A display, the pause panel, the hint panel, the set-up and the results all block it.
    if (EstadoJuego != enmEstadoJuego::Activo) return;
    Sonar();
    const int hints = data::GlobalDataManager::Hints();
    // A hint is paid for before it is shown: with 3 left the count drops to 2, the button is
    // refreshed and the routine starts. With none left, the panel opens instead and play stops.
    if (hints > 0) {
        data::GlobalDataManager::SetHints(hints - 1);
        if (BotonHint* boton = HintButton.get()) boton->SetButton();
        StartRoutine(MuestraHint());
        return;
    }
    if (engine::Node* panel = HintUI.get()) panel->SetActive(true);
    Detener();
}

// Shows the hint cards for kSegundosHint of real time with play stopped, then makes the game
// active again and hides them. The board is looked up a second time after the wait because it may
// have gone meanwhile.
engine::Routine LevelManager::MuestraHint() {
    board::TableroFichas* t = tablero.get();
    if (!t) co_return;
    mostrandoHint_ = true;
    t->MostrarCartasHint();
    Detener();
    co_await engine::WaitRealSeconds(kSegundosHint);
    mostrandoHint_ = false;
    SetFase(enmEstadoJuego::Activo);
    // Also drops the first card of a half-made move.
    if (board::TableroFichas* board = tablero.get()) board->OcultarCartasHint();
}

// Returns true only if the hint panel was visible and has now been closed, so the caller can tell
// whether anything was done.
bool LevelManager::CerrarOtroPanel() {
    engine::Node* hint = HintUI.get();
    if (!hint || !hint->activeInHierarchy()) return false;
    hint->SetActive(false);
    return true;
}

void LevelManager::ExponerEstado(nlohmann::json& state) const {
    state["tipoJuego"] = Nombre(_tipoJuego);
    state["cantJugadores"] = _cantJugadores;
    state["Hints"] = data::GlobalDataManager::Hints();
    state["mostrandoHint"] = mostrandoHint_;
    const engine::Node* hint = HintUI.get();
    // activeSelf is the panel's own switch; it can be true while an inactive parent keeps the
    // panel off the screen, unlike the test in CerrarOtroPanel.
    state["HintUI"] = hint && hint->activeSelf();
}

}  // namespace session
