#include "board/board_layout.h"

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
    fit.scale = {boardSize.x > 0 ? (x1 - x0) / boardSize.x : 1, boardSize.y > 0 ? (y1 - y0) / boardSize.y : 1};
    fit.position = {x0 + fit.scale.x * cardSize / 2, y0 + fit.scale.y * cardSize / 2};
    return fit;
}

engine::Rect FitAspect(const engine::Rect& area, engine::Vec2 content) {
    if (content.x <= 0 || content.y <= 0 || area.w <= 0 || area.h <= 0) return area;
    const float aspect = content.x / content.y;
    float w = area.w, h = area.w / aspect;
    if (h > area.h) {
        h = area.h;
        w = area.h * aspect;
    }
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

}  // namespace board
