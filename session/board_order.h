#pragma once
#include "session/level_item.h"

#include <vector>

namespace session {

/// Cards dealt from a definition: every cell of a random board; with a layout template its
/// cells that hold a card, and the cells beyond a shorter template (motif 0).
int CantidadCartas(const LevelItem& item);

/// The board numbers (from 1) of a list in the order the board choice shows them: fewer cards
/// first; at equal size boards without modifiers first, then the list's own order.
std::vector<int> TablerosPorTamanio(const LevelItemList& list);

}  // namespace session
