#pragma once
#include "engine/scene/component.h"

#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

/// A line (or wrapped lines) of UTF-8 text drawn in the game font, centred on the node unless
/// aligned otherwise within `boxSize` (node units). The automation driver reads `text()`.
class Label : public CloneableComponent<Label> {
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
    /// The box the text is laid out in; (0, 0) means as large as the text.
    Vec2 boxSize() const { return boxSize_; }
    void SetBoxSize(Vec2 size);

    std::optional<std::string> DisplayText() const override { return text_; }
    std::optional<Rect> LocalBounds() const override;

private:
    std::string text_;
    float fontSize_ = 48;
    Color color_{1, 1, 1, 1};
    bool bold_ = false;
    TextAlign align_ = TextAlign::Center;
    Vec2 boxSize_;
};

}  // namespace engine
