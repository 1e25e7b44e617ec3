/*
 * Draws random decks: motif codes in pairs, and a board grid filled from them. GenerarTablero
 * takes its codes from PairDraw, which shuffles with randomizeVector. Sizes that cannot be dealt
 * are refused before a random number is drawn.
 */
#include "board/pair_draw.h"

#include "engine/core/random.h"

#include <numeric>
#include <utility>

namespace board {

void randomizeVector(std::span<int> values, engine::Random& random) {
    for (std::size_t i = values.size(); i > 1; --i) {
        // The upper bound has to be exclusive: j may equal i - 1, which leaves the value in place,
        // but i would be past the end on the first pass.
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(values[i - 1], values[j]);
    }
}

std::optional<std::vector<int>> PairDraw(int cards, engine::Random& random, std::string* error) {
    if (cards < 0 || cards > MAX_CARTAS_RANDOM) {
        if (error)
            *error = "range error: " + std::to_string(cards) + " random cards asked for, at most " +
                     std::to_string(MAX_CARTAS_RANDOM) + " (two of each of " + std::to_string(CANT_MOTIVOS_CARTA) +
                     " motifs) can be drawn";
        return std::nullopt;
    }
    std::vector<int> motifs(CANT_MOTIVOS_CARTA);
    std::iota(motifs.begin(), motifs.end(), 0);
    randomizeVector(motifs, random);
    std::vector<int> drawn(static_cast<std::size_t>(cards));
    // Integer division pairs neighbours: positions 0 and 1 take motifs[0], 2 and 3 take motifs[1].
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = motifs[i / 2];
    randomizeVector(drawn, random);
    return drawn;
}

std::optional<Grid<int>> GenerarTablero(int filas, int columnas, engine::Random& random, std::string* error) {
    if (filas < 1 || columnas < 1) {
        if (error)
            *error = "range error: a board of " + std::to_string(columnas) + " x " + std::to_string(filas) +
                     " cells has no cards";
        return std::nullopt;
    }
    const long long cells = static_cast<long long>(filas) * columnas;
    // The count is kept in 64 bits and anything over the limit passed as 73, so a huge board
    // cannot wrap to an int PairDraw would accept.
    auto drawn = PairDraw(cells > MAX_CARTAS_RANDOM ? MAX_CARTAS_RANDOM + 1 : static_cast<int>(cells), random, error);
    if (!drawn) {
        if (error)
            *error = "range error: a random board of " + std::to_string(cells) + " cards, at most " +
                     std::to_string(MAX_CARTAS_RANDOM) + " can be drawn (board of " + std::to_string(columnas) +
                     " columns x " + std::to_string(filas) + " rows)";
        return std::nullopt;
    }
    Grid<int> grid(columnas, filas);
    std::size_t next = 0;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r) grid(c, r) = (*drawn)[next++];
    return grid;
}

}  // namespace board
