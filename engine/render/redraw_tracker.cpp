/*
 * Captures what a frame's look depends on and compares it with the previous capture to decide
 * whether to draw again.
 */
#include "engine/render/redraw_tracker.h"

#include "engine/core/engine.h"

namespace engine {

FrameSignature FrameSignature::Of(Engine& engine) {
    const Camera& camera = engine.camera();
    return {Node::VisualStamp(), camera.WorldToScreenMatrix(), camera.backgroundColor, camera.screenWidth(),
            camera.screenHeight()};
}

bool FrameSignature::SameAs(const FrameSignature& o) const {
    // Floats are compared exactly, so even the smallest camera movement counts as a change.
    const Affine2D& m = camera;
    const Affine2D& n = o.camera;
    return visualStamp == o.visualStamp && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
           m.ty == n.ty && background == o.background && width == o.width && height == o.height;
}

bool RedrawTracker::Consume(Engine& engine, bool hadInput) {
    const FrameSignature now = FrameSignature::Of(engine);
    const bool changed = requested_ || hadInput || !now.SameAs(last_);
    // Cleared on every call, so one request forces one frame.
    requested_ = false;
    last_ = now;
    return changed;
}

}  // namespace engine
