#pragma once
#include "board/grid.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace board {

/// Motif codes that random cards are drawn from: 0 to 35.
inline constexpr int CANT_MOTIVOS_CARTA = 36;
/// Two cards per motif code.
inline constexpr int MAX_CARTAS_RANDOM = 2 * CANT_MOTIVOS_CARTA;

/// Shuffles in place with a uniform Fisher–Yates pass, so every order is equally likely.
void randomizeVector(std::span<int> values, engine::Random& random);

/// `cards` motif codes in pairs: the codes 0 to 35 shuffled, each of the first cards / 2
/// taken twice (with an odd count the next one once), and the list shuffled again.
/// Null with `error` set (a range error) for more than 72 cards or a negative count.
std::optional<std::vector<int>> PairDraw(int cards, engine::Random& random, std::string* error);

/// A random grid [columnas, filas]: the pair draw for every cell, laid column by column from
/// column 0, each column from row 0 upwards.
std::optional<Grid<int>> GenerarTablero(int filas, int columnas, engine::Random& random, std::string* error);

}  // namespace board
