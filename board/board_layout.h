#pragma once
#include "engine/scene/math.h"

namespace board {

/// Unscaled size of a grid of cards: C × s + (C − 1) × e by R × s + (R − 1) × e.
engine::Vec2 BoardSize(int columns, int rows, float cardSize, float spacing);

/// Where a board of unscaled size `boardSize` goes to fill `container` (world units) exactly,
/// each axis stretched on its own.
struct BoardFit {
    engine::Vec2 scale;     ///< (sx, sy)
    engine::Vec2 position;  ///< of the lower-left card's centre
    engine::Vec2 centro;    ///< centre of the container
};
BoardFit FitBoard(const engine::Rect& container, engine::Vec2 boardSize, float cardSize);

/// The largest rectangle with the aspect of `content` (width / height) centred in `area`:
/// the container a screen gives its board so that square cards stay square.
engine::Rect FitAspect(const engine::Rect& area, engine::Vec2 content);

}  // namespace board
