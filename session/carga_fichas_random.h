#pragma once
#include "board/grid.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace session {

/// The grid of motif codes [columnas, filas] of a layout template: the template's first row
/// lands in the top row, cells beyond a shorter template hold motif 0, and the cells holding
/// 99 receive random pairs (the board's pair draw), column by column from column 0, each
/// column from row 0 upwards. Null with `error` set (a range error) for a template longer
/// than the grid or more than 72 random cells.
std::optional<board::Grid<int>> CargaFichasRandom(const std::vector<int>& plantilla, int filas, int columnas,
                                                  engine::Random& random, std::string* error);

}  // namespace session
