/*
 * Builds modal panels and shows or hides them by switching their node on and off. `Modal` creates
 * the veil, the box with its title and, on request, a close button, then gives the box and title
 * to the `ModalPanel` component. The close button only raises `onClose`: whoever listens has to
 * call `Hide`.
 */
#include "ui/modal_panel.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "ui/veil.h"

#include <nlohmann/json.hpp>

namespace ui {

void ModalPanel::Show() { node().SetActive(true); }
void ModalPanel::Hide() { node().SetActive(false); }
bool ModalPanel::shown() const { return node().activeSelf(); }

void ModalPanel::LetThrough(Node& through) {
    if (auto* veil = node().GetComponent<Veil>()) veil->LetThrough(through);
}

void ModalPanel::ExposeState(nlohmann::json& state) const { state["shown"] = shown(); }

ModalPanel& Modal(Node& canvas, const std::string& name, const std::string& titleKey, float width, bool closeButton) {
    const Style& s = style();
    Node& panel = Fill(canvas, name);
    // No sprite, just the veil's colour. This picture takes no touches; stopping them is the work
    // of the `Veil` added next.
    Picture(panel, nullptr, s.colors.veil);
    panel.AddComponent<Veil>();
    panel.AddComponent<engine::CanvasGroup>();

    // The height is only a starting value: the column's `Fit` below makes the box as tall as its
    // content.
    Node& box = Box(panel, "Caja", {width, s.sizes.titleHeight});
    Sliced(box, s.art.panel, s.metrics.panelBorder);
    const float pad = s.spacing.panelPadding;
    MakeColumn(box, Flow().Gap(s.spacing.wideGap).Pad({pad, pad, pad, pad * 0.9f}).Fit());
    engine::Label& title = LocalizedTextOn(Box(box, "Titulo", {width - 2 * pad - 60, s.sizes.titleHeight}), titleKey,
                                           s.fonts.title, s.colors.ink);
    title.SetBold(true);

    auto& modal = panel.AddComponent<ModalPanel>();
    modal.box_ = &box;
    modal.title_ = &title;
    if (closeButton) {
        GameButton& close = IconButton(box, "BotonCerrar", s.art.close, s.sizes.closeButton);
        close.node().AddComponent<engine::LayoutElement>();
        // `IconButton` centres the node, so it is placed again here: 20 units in from the box's
        // top-right corner.
        close.node().GetComponent<engine::RectTransform>()->Place({1, 1}, {-20, -20}, {s.sizes.closeButton, s.sizes.closeButton});
        // The listener keeps a `Ref` and checks it, so a click after the panel is gone does
        // nothing.
        engine::Ref<ModalPanel> ref(&modal);
        close.onClick.Add([ref] {
            if (ModalPanel* m = ref.get()) m->onClose.Raise();
        });
    }

    // The panel fades in and its box pops.
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.SetRealTime(true);
    // The panel, addressed by the empty path, is fully opaque at 0.16 s, just as the box
    // overshoots to 1.04; the box then settles at 1 by 0.22 s.
    animator.AddClip(engine::AnimationClip("Aparecer", 0.22f)
                         .Alpha("", {{0, 0}, {0.16f, 1}})
                         .Scale("Caja", {{0, {0.86f, 0.86f}}, {0.16f, {1.04f, 1.04f}}, {0.22f, {1, 1}}}));
    // Done last, once everything is built; the panel stays hidden until `Show`.
    panel.SetActive(false);
    return modal;
}

}  // namespace ui
