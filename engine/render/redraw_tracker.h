#pragma once
#include "engine/scene/math.h"

#include <cstdint>

namespace engine {

class Engine;

/// What a drawn frame depended on: the scene's visual stamp, the game camera and the screen.
struct FrameSignature {
    std::uint64_t visualStamp = 0;
    Affine2D camera;
    Color background;
    int width = 0, height = 0;

    static FrameSignature Of(Engine& engine);
    bool SameAs(const FrameSignature& other) const;
};

/// Decides whether a frame needs drawing: something visible changed (any node, component or
/// camera), input arrived, or the window asked for it (expose, resize). A static screen is
/// then neither redrawn nor presented.
class RedrawTracker {
public:
    /// The window lost its picture or changed size.
    void Request() { requested_ = true; }
    /// True when this frame must be drawn; remembers the frame as drawn.
    bool Consume(Engine& engine, bool hadInput);

private:
    FrameSignature last_;
    bool requested_ = true;
};

}  // namespace engine
