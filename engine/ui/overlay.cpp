/*
 * Assembles the overlay node completely before moving it into the overlay root, which then owns
 * it. The null sprite makes the image a plain rectangle of dim.
 */
#include "engine/ui/overlay.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

Node& OpenOverlay(Engine& engine, const std::string& name, Color dim) {
    auto overlay = std::make_unique<Node>(name);
    overlay->SetScreenSpace(true);
    overlay->AddComponent<Canvas>();
    overlay->AddComponent<Overlay>();
    overlay->AddComponent<Image>(nullptr, dim);
    return engine.overlayRoot().AddChild(std::move(overlay));
}

}  // namespace engine
