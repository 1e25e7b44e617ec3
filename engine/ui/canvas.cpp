/*
 * Fits a UI laid out in reference units to the real screen. scaleFactor derives pixels per unit,
 * size and safeArea divide pixels by it, and Refresh writes it to the node and lays out the direct
 * children again. Refresh runs on enable, on a changed setting and, from Update, when the pixel
 * size differs from the last one seen.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"

#include <cmath>

namespace engine {

Vec2 ScreenPixels() {
    if (Engine* e = Engine::CurrentOrNull())
        return {static_cast<float>(e->camera().screenWidth()), static_cast<float>(e->camera().screenHeight())};
    return {1080, 1920};
}

void Canvas::SetReferenceResolution(Vec2 size) {
    // Zero or negative sizes are ignored because scaleFactor divides by them and takes a
    // logarithm.
    if (size == reference_ || size.x <= 0 || size.y <= 0) return;
    reference_ = size;
    Refresh(true);
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match = std::clamp(match, 0.0f, 1.0f);
    if (match == match_) return;
    match_ = match;
    Refresh(true);
}

float Canvas::scaleFactor() const {
    const Vec2 screen = ScreenPixels();
    const float logW = std::log2(screen.x / reference_.x);
    const float logH = std::log2(screen.y / reference_.y);
    // Blending logarithms treats doubling and halving as equal and opposite. For a 2160 × 960
    // screen, reference 1080 × 1920 and match 0.5, the logs are 1 and -1, so the scale is 1; a
    // plain average of 2 and 0.5 would give 1.25.
    return std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::size() const {
    const Vec2 screen = ScreenPixels();
    const float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

namespace {
Insets SafeAreaSetting() {
    Insets px;
    if (Engine* e = Engine::CurrentOrNull()) {
        const Settings& settings = e->settings();
        const auto read = [&](const char* edge) {
            const std::string name = std::string("ui.safe_area.") + edge;
            return settings.Has(name) ? static_cast<float>(settings.GetDouble(name)) : 0.0f;
        };
        px = {read("left"), read("bottom"), read("right"), read("top")};
    }
    return px;
}
}  // namespace

Insets Canvas::safeArea() const {
    // Before the first Refresh there are no stored insets, so the settings are read directly. An
    // inset of 60 pixels at scale 2 is 30 units.
    const Insets px = safeRead_ ? safePixels_ : SafeAreaSetting();
    const float s = scaleFactor();
    return {px.left / s, px.bottom / s, px.right / s, px.top / s};
}

void Canvas::Awake() { node().SetScreenSpace(true); }

void Canvas::Refresh(bool force) {
    const Vec2 screen = ScreenPixels();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (!force && w == lastWidth_ && h == lastHeight_) return;
    lastWidth_ = w;
    lastHeight_ = h;
    safePixels_ = SafeAreaSetting();
    safeRead_ = true;
    Node& n = node();
    const float s = scaleFactor();
    n.SetLocalPosition({0, 0, n.localPosition().z});
    n.SetLocalRotation(0);
    n.SetLocalScale({s, s, 1});
    Node::TouchVisual();
    // Comes last, so the children are laid out with the new scale and insets already in place.
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (auto* rt = n.child(i)->GetComponent<RectTransform>()) rt->Apply();
}

}  // namespace engine
