#pragma once
#include "engine/render/drawable.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_style.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {

/// UTF-8 text drawn in the game font (SDL2_ttf), in `fontSize` node units. It is laid out in
/// a box: `boxSize` centred on the node when set, else the node's RectTransform; it wraps at
/// the box width and is centred vertically, aligned horizontally by `align`. Without either
/// it is centred on the node. With `shrinkToFit` text too large for the box is drawn smaller.
/// The automation driver reads `text()`.
class Label : public CloneableComponent<Label>, public Drawable {
public:
    Label() = default;
    explicit Label(std::string text, float fontSize = 48) : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Color color() const { return color_; }
    void SetColor(Color color);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    TextAlign align() const { return align_; }
    void SetAlign(TextAlign align);
    /// The box the text is laid out in; (0, 0) means the RectTransform's, or as large as the text.
    Vec2 boxSize() const { return boxSize_; }
    void SetBoxSize(Vec2 size);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink);
    /// An outline around the glyphs, `width` in node units (0: none).
    void SetOutline(float width, Color color);
    float outlineWidth() const { return outlineWidth_; }

    std::optional<std::string> DisplayText() const override { return text_; }
    std::optional<Rect> LocalBounds() const override;
    void Draw(Renderer& renderer, const WalkState& state) const override;

private:
    std::optional<Rect> Box() const;
    /// The image of the text drawn at `scale` screen pixels per unit in `box`.
    const TextCache::Image* TextImage(TextCache& cache, float scale, const std::optional<Rect>& box) const;

    // The image last drawn and what decided it: a frame that asks for the same again, from
    // the same cache while it still holds it, takes it without choosing a size or building
    // the cache's key.
    struct Drawn {
        const TextCache* cache = nullptr;
        std::uint64_t generation = 0;
        const TextCache::Image* image = nullptr;
        std::string text;
        float fontSize = 0, scale = 0;
        std::optional<Rect> box;
        bool shrinkToFit = false;
        TextStyle look;  // all but the text and the pixel size
    };
    mutable Drawn drawn_;

    std::string text_;
    float fontSize_ = 48;
    Color color_{1, 1, 1, 1};
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
    Vec2 boxSize_;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    float outlineWidth_ = 0;
    Color outlineColor_{0, 0, 0, 1};
};

}  // namespace engine
