#include "decks/menu_no_internet.h"

#include "decks/screen_names.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

namespace decks {
namespace {
void Mostrar(const engine::Ref<engine::Node>& node, bool visible) {
    if (engine::Node* n = node.get()) n->SetActive(visible);
}
}  // namespace

void MenuNoInternet::OnEnable() {
    Mostrar(RetryButton, true);
    Mostrar(Wait, false);
}

void MenuNoInternet::Reintentar() {
    if (block) return;  // one retry at a time
    Mostrar(RetryButton, false);
    Mostrar(Wait, true);
    StartRoutine(RetryRoutine());
}

engine::Routine MenuNoInternet::RetryRoutine() {
    block = true;
    progreso_.reset();
    ContentManager& manager = ContentManager::Instance();
    int contador = 0;
    pruebasRed_ = 1;
    bool red = manager.RedDisponible();
    while (!red && contador < kEsperasRed) {
        co_await engine::WaitSeconds(kEsperaRed);
        ++contador;
        ++pruebasRed_;
        red = manager.RedDisponible();
    }
    if (red) {
        progreso_ = std::make_shared<DownloadProgress>();
        co_await manager.DescargaDecksPendientes(progreso_);
        engine().screens().Load(kMDeck);
        block = false;
        co_return;
    }
    Mostrar(RetryButton, true);
    Mostrar(Wait, false);
    block = false;
}

void MenuNoInternet::CloseMenu() {
    if (block) return;
    shell::SoundManager::Instance().PlayBoton();
    node().SetActive(false);
}

void MenuNoInternet::ExposeState(nlohmann::json& state) const {
    state["block"] = block;
    state["pruebasRed"] = pruebasRed_;
    if (progreso_) {
        state["decksDone"] = progreso_->decksDone;
        state["decksTotal"] = progreso_->decksTotal;
        state["bytesDone"] = progreso_->bytesDone;
        state["bytesTotal"] = progreso_->bytesTotal;
    }
}

}  // namespace decks
