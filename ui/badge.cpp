/*
 * Builds a round counter over a node's top-right corner and keeps its number and visibility in
 * step with its value. `AddBadge` creates the disc and the label, then gives the label to the
 * component; later changes go through `SetValor`, which redraws by way of `Refresh`.
 */
#include "ui/badge.h"

#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "ui/build.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

namespace ui {

void Badge::SetValor(int valor) {
    valor_ = valor;
    Refresh();
}

// `showZero` is a plain field, so changing it has no effect until the next refresh, for example
// through `SetValor`.
void Badge::Refresh() {
    if (engine::Label* t = text_.get()) t->SetText(std::to_string(valor_));
    // The badge's own node stays active so that it can be shown again; its children carry it.
    for (std::size_t i = 0; i < node().childCount(); ++i) node().child(i)->SetActive(showZero || valor_ != 0);
}

void Badge::ExposeState(nlohmann::json& state) const { state["valor"] = valor_; }

Badge& AddBadge(engine::Node& host, const std::string& name) {
    const Style& s = style();
    const float d = s.sizes.badge;
    // The badge's own corner sits on the host's, then moves out by a fifth of its diameter: 10
    // units for a diameter of 50.
    engine::Node& node = Pinned(host, name, {1, 1}, {d, d}, {d * 0.2f, d * 0.2f});
    node.AddComponent<engine::LayoutElement>();
    engine::Node& disc = Fill(node, "Disco");
    Picture(disc, engine::CircleTexture(128), s.colors.badge);
    engine::Label& number = Text(node, "Numero", "0", d * 0.6f, s.colors.white);
    number.SetBold(true);
    auto& badge = node.AddComponent<Badge>();
    badge.text_ = &number;
    // Needs `text_` to be set; it also hides a new badge at once, since its value is 0 and
    // `showZero` is off.
    badge.Refresh();
    return badge;
}

}  // namespace ui
