/*
 * Fills the level map from the player's saved progress. Awake finds the nodes and connects the
 * home button; Start then compares each button's level with the last completed one, adds up the
 * stars and chooses the page to open on. The page and total are kept in fields, which ExposeState
 * reports.
 */
#include "decks/level_menu.h"

#include "data/global_data_manager.h"
#include "decks/boton_nivel.h"
#include "decks/selection_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/page_view.h"
#include "platform/analytics/standard_names.h"
#include "services/services_manager.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

#include <string>

namespace decks {

void LevelMenu::Awake() {
    const engine::Node& root = *node().parent();
    // A reference that has already been set is kept; the lookup only fills an unset one.
    if (!ContenedorBotones) ContenedorBotones = &ui::RequireNode(root, paths::kContenedorBotones);
    if (!TotEstrellas) TotEstrellas = &ui::Require<engine::Label>(root, paths::kTotEstrellas);
    auto& inicio = ui::Require<ui::GameButton>(root, paths::kBotonInicio);
    subs_.Add(inicio, inicio.onClick, [this] { LoadSceneHome(); });
}

void LevelMenu::Start() {
    services::ServicesManager::Instance().LogEvent(
        analytics::kEventScreenView,
        {{analytics::kParameterScreenName, ui::screen::kNiveles}, {analytics::kParameterScreenClass, "LevelMenu"}});

    engine::Node* contenedor = ContenedorBotones.get();
    if (!contenedor) {
        engine::Log::Error("LevelMenu: ContenedorBotones is not set; the map shows no level");
        return;
    }
    _lBotones.clear();
    for (BotonNivel* boton : contenedor->GetComponentsInChildren<BotonNivel>()) _lBotones.emplace_back(boton);

    const data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    const int u = datos.UltimoNivel();
    total_ = 0;
    for (const auto& ref : _lBotones) {
        BotonNivel* boton = ref.get();
        const int n = boton->Nivel;
        // With u = 20, levels 1 to 20 are completed, 21 is next and 22 onwards are locked. With u
        // = 0, level 1 is next.
        if (n <= u) {
            // A level below the last one whose record is missing counts as done with no star.
            const data::DatosNiveles* registro = datos.Niveles(n);
            const int s = registro ? registro->estrellas : 0;
            boton->setCompletado(s);
            total_ += s;
        } else if (n == u + 1) {
            boton->setProximo();
        } else {
            boton->setBloqueado();
        }
    }

    // Subtracting 1 keeps the last level of a page on that page: 16 gives 0, 17 gives 1 and 80
    // gives 4, the last page. Without it, 80 would give 5, past the end. The u > 0 test covers a
    // player with no completed level.
    paginaInicial_ = u > 0 ? (u - 1) / BOTONES_POR_PAGINA : 0;
    if (engine::PageView* paginas = contenedor->GetComponentInParent<engine::PageView>())
        paginas->SetStartingPage(paginaInicial_);
    else
        engine::Log::Error("LevelMenu: no page view above ContenedorBotones");

    if (engine::Label* texto = TotEstrellas.get())
        texto->SetText(std::to_string(total_) + "/" + std::to_string(MAX_ESTRELLAS));
}

void LevelMenu::LoadSceneHome() { engine().screens().Load(ui::screen::kMenu); }

void LevelMenu::ExposeState(nlohmann::json& state) const {
    state["paginaInicial"] = paginaInicial_;
    state["totalEstrellas"] = total_;
    state["botones"] = _lBotones.size();
}

}  // namespace decks
