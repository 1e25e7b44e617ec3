#pragma once
#include "engine/scene/math.h"

#include <optional>
#include <span>

namespace board {

/// Where a bonus popup stands: its centre and the scale it is drawn at.
struct LugarPopup {
    engine::Vec2 centro;
    float escala = 1;
};

/// Finds room for a popup of `tamanio` (at scale 1, as large as it ever grows) inside `zona`
/// that overlaps none of `cartas` (all in the same units): the four bands around the cards
/// (above, below, left, right of them), the one that lets the popup be drawn largest, above
/// first among equals. Above and below, the popup centres on the cards; beside them, on the
/// band. Scaled down to fit its band, never up. Nothing when no band lets it be drawn at
/// `escalaMinima` or more.
std::optional<LugarPopup> UbicarPopup(const engine::Rect& zona, std::span<const engine::Rect> cartas,
                                      engine::Vec2 tamanio, float escalaMinima);

}  // namespace board
