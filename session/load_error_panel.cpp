/*
 * Builds the panel for a game that cannot start, and shows or hides it. `BuildLoadErrorPanel`
 * returns plain pointers into the canvas, and `Mostrar` and `Ocultar` work through them, changing
 * the nodes but not the struct.
 */
#include "session/load_error_panel.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "platform/i18n/localization.h"
#include "session/game_screen_layout.h"

namespace session {

// Does nothing on a struct that was never built, whose `panel` is null. Each other part is checked
// by itself.
void ErrorCargaPanel::Mostrar(const std::string& messageKey, bool conReintento) const {
    if (!panel) return;
    if (mensaje) {
        // A label bound to a key is given the new key. One without a binding gets the text looked
        // up once, now.
        if (auto* binding = mensaje->node().GetComponent<i18n::LocalizedLabel>())
            binding->SetKey(messageKey);
        else
            mensaje->SetText(i18n::Localization::Instance().Text(messageKey));
    }
    if (reintentar) reintentar->node().SetActive(conReintento);
    // Alone, the way back takes the retry button's place.
    if (inicio)
        if (auto* rt = inicio->node().GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, conReintento ? -280.0f : -190.0f});
    panel->SetActive(true);
}

void ErrorCargaPanel::Ocultar() const {
    if (panel) panel->SetActive(false);
}

ErrorCargaPanel BuildLoadErrorPanel(engine::Node& canvas) {
    PanelModal p = Panel(canvas, "MenuErrorCarga", "ErrorCarga.Titulo", {860, 960});
    ErrorCargaPanel out;
    out.panel = p.panel;
    engine::Label& mensaje = TextoLocalizado(*p.caja, "Mensaje", "ErrorCarga.Mensaje", 46, estilo::kTinta);
    mensaje.node().GetComponent<engine::RectTransform>()->SetMargins({80, 470, 80, 180});
    out.mensaje = &mensaje;
    out.reintentar = &BotonTexto(*p.caja, "BotonReintentar", "ErrorCarga.Reintentar", {0.5f, 0.5f}, {0, -110},
                                 {560, 150}, EstiloBoton::Verde);
    // The buttons are 150 high and 170 apart, which leaves a gap of 20. `Mostrar` repeats the
    // -280, so move both together.
    out.inicio = &BotonTexto(*p.caja, "BotonInicio", "ErrorCarga.Inicio", {0.5f, 0.5f}, {0, -280}, {560, 150},
                             EstiloBoton::Naranja);
    return out;
}

}  // namespace session
