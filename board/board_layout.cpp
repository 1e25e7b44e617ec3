/*
 * Works out board geometry as plain functions of their arguments, with no shared state.
 * `PlaceBoard` is the main path: it takes the grid's unscaled size, widens it to the room a
 * turning board needs, finds one scale for both axes and centres the cards and tray with it. The
 * others fit a board to a container or shrink it while it turns.
 */
#include "board/board_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

engine::Vec2 BoardSize(int columns, int rows, float cardSize, float spacing) {
    return {static_cast<float>(columns) * cardSize + static_cast<float>(columns - 1) * spacing,
            static_cast<float>(rows) * cardSize + static_cast<float>(rows - 1) * spacing};
}

BoardFit FitBoard(const engine::Rect& container, engine::Vec2 boardSize, float cardSize) {
    const float x0 = container.x, y0 = container.y;
    const float x1 = container.x + container.w, y1 = container.y + container.h;
    BoardFit fit;
    fit.centro = {(x0 + x1) / 2, (y0 + y1) / 2};
    // An axis without size keeps scale 1 instead of dividing by zero.
    fit.scale = {boardSize.x > 0 ? (x1 - x0) / boardSize.x : 1, boardSize.y > 0 ? (y1 - y0) / boardSize.y : 1};
    // Cards are placed by their centres, hence half a stretched card in from the corner.
    fit.position = {x0 + fit.scale.x * cardSize / 2, y0 + fit.scale.y * cardSize / 2};
    return fit;
}

engine::Rect FitAspect(const engine::Rect& area, engine::Vec2 content) {
    if (content.x <= 0 || content.y <= 0 || area.w <= 0 || area.h <= 0) return area;
    const float aspect = content.x / content.y;
    // Full width is tried first, and full height takes over if that is too tall. Content of 1 × 2
    // in a 10 × 10 area would need height 20, so it becomes 5 × 10, starting 2.5 in.
    float w = area.w, h = area.w / aspect;
    if (h > area.h) {
        h = area.h;
        w = area.h * aspect;
    }
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

engine::Vec2 TurnRoom(engine::Vec2 boardSize, float turnDegrees) {
    if (turnDegrees <= 0 || std::fmod(turnDegrees, 180.0f) == 0.0f || boardSize.x == boardSize.y) return boardSize;
    const float side = std::max(boardSize.x, boardSize.y);
    return {side, side};
}

float TurnShrink(engine::Vec2 boardSize, engine::Vec2 room, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // Sides of the upright box around the turned board. A 2 × 3 board at 45° measures 3.54 each
    // way, so a 3 × 3 room shrinks it to about 0.85.
    const float w = boardSize.x * c + boardSize.y * s, h = boardSize.x * s + boardSize.y * c;
    float shrink = 1;
    if (w > 0) shrink = std::min(shrink, room.x / w);
    if (h > 0) shrink = std::min(shrink, room.y / h);
    // Rounding of a whole step (sin 180° is not quite 0 in floats) must not leave it smaller.
    return shrink > 1 - 1e-5f ? 1.0f : std::max(shrink, 0.0f);
}

BoardPlacement PlaceBoard(engine::Vec2 area, int columns, int rows, float cardSize, float spacing, float turnDegrees,
                          float rim, float maxCard) {
    BoardPlacement out;
    if (columns < 1 || rows < 1 || cardSize <= 0 || area.x <= 0 || area.y <= 0) return out;
    const engine::Vec2 size = BoardSize(columns, rows, cardSize, spacing);
    const bool turns = turnDegrees > 0;
    const engine::Vec2 room = TurnRoom(size, turnDegrees);
    // Scale k (pixels per board unit) such that k × room + 2 × rim fits the area on both axes,
    // where a turning board's rim is at least k × cardSize / 4.
    float k = std::min((area.x - 2 * rim) / room.x, (area.y - 2 * rim) / room.y);
    // A rim of k × cardSize / 4 on both sides adds k × cardSize / 2, so k = area / (room +
    // cardSize / 2).
    if (turns) k = std::min({k, area.x / (room.x + cardSize / 2), area.y / (room.y + cardSize / 2)});
    // Rims wider than the area would make k negative; it stops at 0.
    k = std::max(0.0f, std::min(k, maxCard / cardSize));
    out.card = k * cardSize;
    out.rim = turns ? std::max(rim, out.card / 4) : rim;
    const engine::Vec2 centre{area.x / 2, area.y / 2};
    const auto centred = [centre](engine::Vec2 s) { return engine::Rect{centre.x - s.x / 2, centre.y - s.y / 2, s.x, s.y}; };
    out.board = centred({size.x * k, size.y * k});
    out.tray = centred({room.x * k + 2 * out.rim, room.y * k + 2 * out.rim});
    return out;
}

}  // namespace board
