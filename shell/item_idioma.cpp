/*
 * Ties one row's label, flag and mark to its language code, and passes a press on to the panel. A
 * row copied from the template must find its own parts before they are used.
 */
#include "shell/item_idioma.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/ui_idioma.h"

#include <nlohmann/json.hpp>

namespace shell {

bool ItemIdioma::BuscarPartes() {
    bool ok = true;
    const auto parte = [&](const char* name) -> engine::Node* {
        engine::Node* n = node().FindDescendant(name);
        if (!n) {
            engine::Log::Error("language row '" + node().Path() + "' has no part '" + name + "'");
            // The search goes on after a failure, so one call logs every missing part.
            ok = false;
        }
        return n;
    };
    // A missing label or flag leaves the earlier reference as it was, while a missing "Selected"
    // clears its own.
    if (engine::Node* n = parte("TextoIdioma")) TextoIdioma = n->GetComponent<engine::Label>();
    if (engine::Node* n = parte("Flag")) Flag = n->GetComponent<engine::Image>();
    Selected = parte("Selected");
    return ok;
}

void ItemIdioma::SetIdioma() {
    if (UIIdioma* panel = PanelIdioma.get()) panel->CambiaIdioma(CodigoIdioma);
}

void ItemIdioma::ExposeState(nlohmann::json& state) const {
    state["CodigoIdioma"] = CodigoIdioma;
    const engine::Label* texto = TextoIdioma.get();
    state["TextoIdioma"] = texto ? texto->text() : "";
    const engine::Node* selected = Selected.get();
    state["Selected"] = selected && selected->activeSelf();
    const engine::Image* flag = Flag.get();
    state["Flag"] = flag && flag->sprite() ? flag->sprite()->name() : "";
}

}  // namespace shell
