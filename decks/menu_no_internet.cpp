/*
 * Drives one download retry from the tap to the screen change and keeps the panel in step with it.
 * A tap swaps the button for the waiting indicator and starts a routine that tests the network,
 * then hands a shared progress object to the content manager. `Update` polls that object each
 * frame to draw the bar and the count. `block` ties these together: the routine raises it, and a
 * second tap, closing and drawing all depend on it.
 */
#include "decks/menu_no_internet.h"

#include "decks/selection_paths.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/i18n/localization.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

#include <string>

namespace decks {
namespace {
void Mostrar(const engine::Ref<engine::Node>& node, bool visible) {
    if (engine::Node* n = node.get()) n->SetActive(visible);
}

// "{0} de {1}" with the two counts.
std::string Formato(std::string text, int a, int b) {
    // Each mark is three characters long and only its first occurrence is replaced: "{0} de {1}"
    // with 3 and 12 gives "3 de 12". A text lacking a mark keeps its other words.
    for (const auto& [mark, value] : {std::pair{"{0}", a}, std::pair{"{1}", b}})
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}
}  // namespace

void MenuNoInternet::Awake() {
    const engine::Node& panel = node();
    auto& reintentar = ui::Require<ui::GameButton>(panel, paths::kReintentar);
    // A node assigned beforehand is kept; the lookup only fills an empty reference.
    if (!RetryButton) RetryButton = &reintentar.node();
    if (!Wait) Wait = &ui::RequireNode(panel, paths::kWait);
    rueda_ = &ui::RequireNode(panel, paths::kRueda);
    barra_ = &ui::Require<engine::Image>(panel, paths::kBarra);
    texto_ = &ui::Require<engine::Label>(panel, paths::kProgreso);
    cerrar_ = &ui::Require<ui::GameButton>(panel, paths::kCerrar);
    subs_.Add(reintentar, reintentar.onClick, [this] { Reintentar(); });
    auto& modal = ui::Require<ui::ModalPanel>(panel);
    subs_.Add(modal, modal.onClose, [this] { CloseMenu(); });
}

void MenuNoInternet::OnEnable() {
    Mostrar(RetryButton, true);
    Mostrar(Wait, false);
}

void MenuNoInternet::SetBlock(bool on) {
    block = on;
    if (engine::Button* cerrar = cerrar_.get()) cerrar->SetInteractable(!on);
}

void MenuNoInternet::Reintentar() {
    if (block) return;  // one retry at a time
    Mostrar(RetryButton, false);
    Mostrar(Wait, true);
    StartRoutine(RetryRoutine());
}

engine::Routine MenuNoInternet::RetryRoutine() {
    SetBlock(true);
    // Dropping the last retry's progress makes `Update` show the waiting text and an empty bar
    // during the network tests.
    progreso_.reset();
    ContentManager& manager = ContentManager::Instance();
    int contador = 0;
    pruebasRed_ = 1;
    bool red = manager.RedDisponible();
    // The first test comes before any wait, so ten waits allow eleven tests. A network found on
    // the third test leaves `contador` at 2 and `pruebasRed_` at 3.
    while (!red && contador < kEsperasRed) {
        co_await engine::WaitSeconds(kEsperaRed);
        ++contador;
        ++pruebasRed_;
        red = manager.RedDisponible();
    }
    if (red) {
        progreso_ = std::make_shared<DownloadProgress>();
        co_await manager.DescargaDecksPendientes(progreso_);
        // A plain screen change: the screen parameters stay as they are.
        engine().screens().Load(ui::screen::kDeck);
        SetBlock(false);
        co_return;
    }
    Mostrar(RetryButton, true);
    Mostrar(Wait, false);
    SetBlock(false);
}

void MenuNoInternet::Update() {
    if (!block) return;
    // Unscaled time keeps the wheel turning even at a time scale of 0; a 0.1 s frame turns it by
    // 24 degrees.
    if (engine::Node* rueda = rueda_.get()) rueda->Rotate(-kGiroRueda * engine().time().unscaledDeltaTime);
    const DownloadProgress* p = progreso_.get();
    if (engine::Image* barra = barra_.get()) barra->SetFillAmount(p ? p->Fraction() : 0.0f);
    if (engine::Label* texto = texto_.get()) {
        const std::string key = p ? "NoInternet.Descargando" : "NoInternet.Esperando";
        std::string text = i18n::Localization::Instance().Text(key);
        if (p) text = Formato(std::move(text), p->decksDone, p->decksTotal);
        // This runs every frame, so the label is touched only when its text has changed.
        if (text != texto->text()) texto->SetText(std::move(text));
    }
}

void MenuNoInternet::CloseMenu() {
    if (block) return;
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
