#pragma once
#include "engine/scene/math.h"

#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

/// Everything that decides the pixels of a piece of text.
struct TextStyle {
    std::string text;          ///< UTF-8; '\n' breaks lines
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;         ///< pixels; 0 breaks only at '\n'
    TextAlign align = TextAlign::Center;
    int outline = 0;           ///< outline width in pixels, 0 for none
    Color fill{1, 1, 1, 1};    ///< baked only when there is an outline; else white, tinted when drawn
    Color outlineColor{0, 0, 0, 1};
};

}  // namespace engine
