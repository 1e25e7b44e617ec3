/*
 * Turns a flat layout template into a grid of motif codes in two passes: the first copies the
 * template and counts its random cells, the second fills those cells from one draw made for that
 * count.
 */
#include "session/carga_fichas_random.h"

#include "board/pair_draw.h"
#include "session/level_item.h"

namespace session {

std::optional<board::Grid<int>> CargaFichasRandom(const std::vector<int>& plantilla, int filas, int columnas,
                                                  engine::Random& random, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<board::Grid<int>> {
        if (error) *error = "range error: " + why;
        return std::nullopt;
    };
    if (filas < 1 || columnas < 1)
        return fail("a board of " + std::to_string(columnas) + " x " + std::to_string(filas) + " cells has no cards");
    // Widened before multiplying, so a large board cannot overflow int and distort the size check.
    const long long cells = static_cast<long long>(filas) * columnas;
    if (static_cast<long long>(plantilla.size()) > cells)
        return fail("the layout template has " + std::to_string(plantilla.size()) + " cells, the board " +
                    std::to_string(columnas) + " x " + std::to_string(filas) + " only " + std::to_string(cells));

    board::Grid<int> grid(columnas, filas, 0);
    int randoms = 0;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columnas));
        // Row 0 is the bottom, so the row is counted down from the top: with 3 rows of 4, entry 5
        // goes to column 1, row 3 - 1 - 1 = 1.
        const int row = filas - 1 - static_cast<int>(i / static_cast<std::size_t>(columnas));
        grid(column, row) = plantilla[i];
        if (plantilla[i] == kMotivoRandom) ++randoms;
    }
    std::string drawError;
    auto drawn = board::PairDraw(randoms, random, &drawError);
    if (!drawn)
        return fail("the layout template has " + std::to_string(randoms) + " random cells (99), at most " +
                    std::to_string(board::MAX_CARTAS_RANDOM) + " can be drawn");
    // Advances once per random cell, in step with the count passed to the draw.
    std::size_t next = 0;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            if (grid(c, r) == kMotivoRandom) grid(c, r) = (*drawn)[next++];
    return grid;
}

}  // namespace session
