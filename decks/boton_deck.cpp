/*
 * Drives a deck button from the catalogue kept by ContentManager. Refrescar copies the deck's
 * state into LevelDownloaded and the download mark, and a click then acts on that stored flag
 * without asking the catalogue again. So Refrescar has to run after the key is set and again
 * whenever the deck's state changes; until it has run, a click leads to the no-internet panel.
 */
#include "decks/boton_deck.h"

#include "decks/content_manager.h"
#include "decks/level_select_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "ui/game_button.h"
#include "ui/parts.h"

#include <nlohmann/json.hpp>

namespace decks {
namespace {
// Climbs to the scene root, or to the topmost node if none is marked as such, so that searches
// cover the whole screen.
engine::Node* ScreenRoot(engine::Node& node) {
    engine::Node* n = &node;
    while (n->parent() && !n->isSceneRoot()) n = n->parent();
    return n;
}
}  // namespace

void BotonDeck::Awake() {
    if (!Download) Download = &ui::RequireNode(node(), "Download");
    auto& boton = ui::Require<ui::GameButton>(node());
    subs_.Add(boton, boton.onClick, [this] { DeckSelect(); });
}

void BotonDeck::Refrescar() {
    const DeckData* deck = ContentManager::Instance().Decks.Find(DeckKey);
    // The flag limits the error to one log line per button, however often the state is refreshed.
    if (!deck && !reportedUnknown_) {
        engine::Log::Error("BotonDeck: the deck key '" + DeckKey + "' is not in the catalogue");
        reportedUnknown_ = true;
    }
    LevelDownloaded = deck && deck->Estado != enmDeckStatus::DescargaPendiente;
    if (engine::Node* mark = Download.get()) mark->SetActive(!LevelDownloaded);
}

void BotonDeck::DeckSelect() {
    engine::Node* root = ScreenRoot(node());
    if (LevelDownloaded) {
        engine::Node* managerNode = root->FindDescendant(kNodoManager);
        LevelSelectManager* manager = managerNode ? managerNode->GetComponent<LevelSelectManager>() : nullptr;
        if (!manager) {
            engine::Log::Error(std::string("BotonDeck: no LevelSelectManager on a node \"") + kNodoManager +
                               "\" on this screen");
            return;
        }
        manager->LoadSceneNivel(DeckKey);
        return;
    }
    engine::Log::Info(kMensajeNoDescargada);
    // The panel is looked up below "MainCanvas" only; a node of the same name elsewhere on the
    // screen is not used.
    engine::Node* canvas = root->FindDescendant("MainCanvas");
    engine::Node* panel = canvas ? canvas->FindDescendant(kPanelNoInternet) : nullptr;
    if (!panel) {
        engine::Log::Error(std::string("BotonDeck: no panel \"") + kPanelNoInternet + "\" below \"MainCanvas\"");
        return;
    }
    panel->SetActive(true);
}

void BotonDeck::ExposeState(nlohmann::json& state) const {
    state["DeckKey"] = DeckKey;
    state["LevelDownloaded"] = LevelDownloaded;
}

}  // namespace decks
