#pragma once
#include "engine/scene/component.h"

namespace engine {

/// Marks a child that its parent's LayoutGroup leaves where it is (a close button pinned to
/// a panel's corner, a badge over a button).
class LayoutElement : public CloneableComponent<LayoutElement> {
public:
    bool ignoreLayout = true;
};

}  // namespace engine
