#pragma once

namespace engine {
class Engine;
}

namespace board {

inline constexpr const char* kCardTemplate = "Prefabs/Carta";
inline constexpr const char* kBoardTemplate = "Prefabs/TableroFichas";
inline constexpr const char* kPopupComboTemplate = "Prefabs/PopUpCombo";

/// Registers the card, board and combo popup templates. The board template carries the card
/// template, the back designs "Cards/back_N.png" and the board's sounds; art that is not there
/// yet is stood in for by plain colours (logged once).
void RegisterBoardTemplates(engine::Engine& engine);

}  // namespace board
