#pragma once
#include "engine/scene/component.h"

namespace util {

/// Forces the game camera's width-to-height ratio when its screen opens. The default is a
/// landscape ratio; the portrait screens set their own.
class CameraAspect : public engine::Component {
public:
    float wantedAspect = 1.778f;

protected:
    void Start() override;
};

}  // namespace util
