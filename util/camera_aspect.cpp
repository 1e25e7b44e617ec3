/*
 * Applies wantedAspect to the engine's camera in Start, so later changes to the field have no
 * effect by themselves.
 */
#include "util/camera_aspect.h"

#include "engine/core/engine.h"

namespace util {

void CameraAspect::Start() { engine().camera().SetAspect(wantedAspect); }

}  // namespace util
