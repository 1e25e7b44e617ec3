#include "engine/ui/label.h"

#include "engine/scene/node.h"

namespace engine {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Node::TouchVisual();
}

void Label::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Node::TouchVisual();
}

void Label::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Node::TouchVisual();
}

void Label::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Node::TouchVisual();
}

void Label::SetAlign(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    Node::TouchVisual();
}

void Label::SetBoxSize(Vec2 size) {
    if (size == boxSize_) return;
    boxSize_ = size;
    Node::TouchVisual();
}

std::optional<Rect> Label::LocalBounds() const {
    // Without a box, a rough extent from the font size; the renderer knows the exact one.
    const Vec2 size = boxSize_.x > 0 ? boxSize_
                                     : Vec2{fontSize_ * 0.55f * static_cast<float>(text_.size()), fontSize_ * 1.2f};
    return Rect{-size.x / 2, -size.y / 2, size.x, size.y};
}

}  // namespace engine
