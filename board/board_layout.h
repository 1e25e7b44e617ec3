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

/// The room a board of `boardSize` needs to turn in by steps of `turnDegrees` (centred on
/// it): the board itself when every step ends with it standing as it started (half turns, or
/// a square board), else the square of its longer side, which holds it standing and lying.
engine::Vec2 TurnRoom(engine::Vec2 boardSize, float turnDegrees);

/// How much a board of `boardSize` turned by `degrees` about its centre shrinks to stay
/// inside `room` (centred on it): 1 when its turned outline fits, less mid-turn.
float TurnShrink(engine::Vec2 boardSize, engine::Vec2 room, float degrees);

/// Where a board goes in its screen area (pixels, from the area's lower-left corner).
struct BoardPlacement {
    engine::Rect board;  ///< the cards' rectangle: the board's container
    engine::Rect tray;   ///< the tray behind it: the board and a rim, or the room it turns in and a rim
    float card = 0;      ///< a card's side
    float rim = 0;       ///< the tray beyond the cards (or beyond the turning room)
};

/// Lays a `columns` × `rows` board (cards of `cardSize` with `spacing` between them, board
/// units) out in an `area` as large as fits with a tray rim of `rim` around it, no card wider
/// than `maxCard`, centred. A board that turns by `turnDegrees` (0: never) gets its turning
/// room (`TurnRoom`) and a rim of at least a quarter card, which its cards' own quarter turns
/// on the spot need.
BoardPlacement PlaceBoard(engine::Vec2 area, int columns, int rows, float cardSize, float spacing, float turnDegrees,
                          float rim, float maxCard);

}  // namespace board
