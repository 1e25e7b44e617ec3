#pragma once
#include "engine/scene/component.h"

#include <string>

namespace engine {

class Engine;
class Node;

/// Marks a full-screen panel under the engine's overlay root (a rewarded video, the consent
/// form). While one is active, touches go to the overlays only and never to the screen or
/// the board beneath. Overlays keep running while the time scale is 0: animators below the
/// overlay root play in real time, and their routines should wait with WaitRealSeconds.
class Overlay : public CloneableComponent<Overlay> {};

/// Opens an overlay named `name`: a node under `engine.overlayRoot()` with a Canvas (1080 ×
/// 1920 reference), an Overlay and a full-screen Image of `dim` that takes every touch. Add
/// the content as its children; close it with `Destroy()` (or hide it with `SetActive(false)`).
Node& OpenOverlay(Engine& engine, const std::string& name, Color dim = {0, 0, 0, 0.6f});

}  // namespace engine
