/*
 * Shows a modal with a message chosen by key and turns its two buttons into events.
 * BuildLoadErrorPanel creates the widgets and hands the component references to them; Mostrar and
 * Ocultar then work through those references and skip a widget that no longer exists. Nothing is
 * retried or loaded here: a click just raises onReintentar or onInicio.
 */
#include "session/ui_error_carga.h"

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "platform/i18n/localization.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

namespace session {

void UIErrorCarga::Mostrar(const std::string& messageKey, bool conReintento) {
    mensaje_ = messageKey;
    // The key goes to the label's localization binding, not to the label as finished text.
    if (engine::Node* t = texto_.get())
        if (auto* binding = t->GetComponent<i18n::LocalizedLabel>()) binding->SetKey(messageKey);
    // Alone, the way back moves up into the retry button's place.
    if (ui::GameButton* b = reintentar_.get()) b->node().SetActive(conReintento);
    // Shown last, when the message and the retry button are already right for this error.
    if (ui::ModalPanel* p = panel_.get()) p->Show();
}

void UIErrorCarga::Ocultar() {
    if (ui::ModalPanel* p = panel_.get()) p->Hide();
}

void UIErrorCarga::ExposeState(nlohmann::json& state) const { state["mensaje"] = mensaje_; }

UIErrorCarga& BuildLoadErrorPanel(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "MenuErrorCarga", "ErrorCarga.Titulo", 860);
    auto& error = panel.node().AddComponent<UIErrorCarga>();
    engine::Node& caja = panel.box();
    engine::Node& mensaje = ui::Box(caja, "Mensaje", {700, 300});
    ui::LocalizedTextOn(mensaje, "ErrorCarga.Mensaje", s.fonts.body, s.colors.ink);
    // The controller's operations play the button sound (the back key reaches them too).
    ui::GameButton& reintentar =
        ui::TextButton(caja, "BotonReintentar", "ErrorCarga.Reintentar", {560, 150}, ui::Look::Main, ui::Sound::Silent);
    ui::GameButton& inicio =
        ui::TextButton(caja, "BotonInicio", "ErrorCarga.Inicio", {560, 150}, ui::Look::Other, ui::Sound::Silent);
    ui::Relay(reintentar, error, error.onReintentar);
    ui::Relay(inicio, error, error.onInicio);
    // Until these references are set, Mostrar would record the key but change nothing on screen.
    error.panel_ = &panel;
    error.texto_ = &mensaje;
    error.reintentar_ = &reintentar;
    return error;
}

}  // namespace session
