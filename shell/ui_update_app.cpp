/*
 * Builds two views of the app update: the start-up panel, whose buttons only raise events on a
 * UIUpdateApp, and the store flow overlay, whose button closes the flow panel directly. Button
 * handlers hold a Ref to their target, never a bare pointer, so a click after the target is gone
 * does nothing.
 */
#include "shell/ui_update_app.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

namespace shell {
namespace {

// Outer width of both boxes. Text gets this less the padding on both sides: a padding of 40 would
// leave 880 - 2 * 40 = 800.
constexpr float kAncho = 880;

// Takes the event as a pointer to member, so the panel is looked up at click time and one helper
// serves both buttons.
template <class Panel>
void Raise(engine::Ref<Panel> ref, engine::Event<> Panel::*event) {
    if (Panel* p = ref.get()) (p->*event).Raise();
}

}  // namespace

UIUpdateApp& BuildUpdatePanel(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& modal = ui::Modal(canvas, "MenuUpdate", "Update.Titulo", kAncho);
    // Added to the modal's own node, so code holding that node can reach the events with
    // GetComponent.
    auto& panel = modal.node().AddComponent<UIUpdateApp>();
    engine::Node& box = modal.box();
    const float ancho = kAncho - 2 * s.spacing.panelPadding;
    ui::LocalizedTextOn(ui::Box(box, "Mensaje", {ancho, 150}), "Update.Mensaje", s.fonts.body, s.colors.ink);
    engine::Ref<UIUpdateApp> ref(&panel);
    ui::TextButton(box, "BotonActualizar", "Update.Actualizar", s.sizes.mainButton).onClick.Add([ref] {
        Raise(ref, &UIUpdateApp::onActualizar);
    });
    ui::TextButton(box, "BotonMasTarde", "Update.MasTarde", s.sizes.mainButton, ui::Look::Other).onClick.Add([ref] {
        Raise(ref, &UIUpdateApp::onMasTarde);
    });
    return panel;
}

void BuildUpdateFlowView(engine::Node& overlay, appstore::ImmediateUpdatePanel& panel) {
    const ui::Style& s = ui::style();
    // Recolours the image the overlay already has; an overlay without one is left undimmed.
    if (auto* dim = overlay.GetComponent<engine::Image>()) dim->SetColor(s.colors.veil);
    engine::Node& box = ui::Column(overlay, "Caja", {kAncho, 400},
                                   ui::Flow().Gap(s.spacing.wideGap).Pad(s.spacing.panelPadding).Fit());
    ui::Sliced(box, s.art.panel, s.metrics.panelBorder);
    const float ancho = kAncho - 2 * s.spacing.panelPadding;
    ui::LocalizedTextOn(ui::Box(box, "Mensaje", {ancho, 200}), "UpdateFlow.Mensaje", s.fonts.body, s.colors.ink);
    engine::Ref<appstore::ImmediateUpdatePanel> ref(&panel);
    ui::TextButton(box, "BotonCerrar", "UpdateFlow.Cerrar", s.sizes.mainButton).onClick.Add([ref] {
        if (auto* p = ref.get()) p->Close();
    });
}

}  // namespace shell
