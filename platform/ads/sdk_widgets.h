#pragma once
#include "engine/render/texture.h"
#include "engine/scene/math.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace ads::detail {

// The SDK's overlays are its own, not the game's: a few plain widgets for them, laid out by
// the layout group of their parent.
struct SdkLook {
    static constexpr engine::Color kVeil{0.04f, 0.05f, 0.08f, 0.94f};
    static constexpr engine::Color kPanel{0.12f, 0.14f, 0.19f, 1};
    static constexpr engine::Color kInk{0.94f, 0.95f, 0.97f, 1};
    static constexpr engine::Color kMuted{0.65f, 0.68f, 0.75f, 1};
    static constexpr engine::Color kBadge{0.98f, 0.78f, 0.18f, 1};
    static constexpr engine::Color kAccent{0.22f, 0.62f, 0.98f, 1};
    static constexpr engine::Color kReady{0.35f, 0.82f, 0.45f, 1};
    static constexpr engine::Color kNotReady{0.95f, 0.42f, 0.36f, 1};
};

/// A child of `size` for its parent's layout group.
engine::Node& Block(engine::Node& parent, const std::string& name, engine::Vec2 size);
/// A column (vertical layout group) of `size`.
engine::Node& Column(engine::Node& parent, const std::string& name, engine::Vec2 size, float spacing);
/// A row (horizontal layout group) of `size`.
engine::Node& Row(engine::Node& parent, const std::string& name, engine::Vec2 size, float spacing);
/// A text block of `size`.
engine::Label& TextBlock(engine::Node& parent, const std::string& name, engine::Vec2 size, const std::string& text,
                         float fontSize, engine::Color color = SdkLook::kInk);
/// A button of `size` showing `sprite`, or `caption` on a plain box when there is none;
/// `onClick` may be empty (listen to the returned button instead).
engine::Button& ButtonBlock(engine::Node& parent, const std::string& name, engine::Vec2 size,
                            const engine::TexturePtr& sprite, const std::string& caption, std::function<void()> onClick);
/// A packed image, or null (logged) when the name is empty or missing.
engine::TexturePtr Art(const std::string& name);

}  // namespace ads::detail
