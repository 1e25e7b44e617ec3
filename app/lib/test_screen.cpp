#include "app/lib/test_screen.h"

#include "engine/scene/collider.h"
#include "engine/scene/node.h"

namespace app {

void BuildTestScreen(engine::Node& root) {
    auto& box = root.CreateChild("Box");
    box.AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
}

}  // namespace app
