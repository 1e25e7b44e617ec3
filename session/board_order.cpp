/*
 * Counts the cards a board definition deals and orders a list's boards by that count, with the
 * number of modifiers in use breaking ties.
 */
#include "session/board_order.h"

#include <algorithm>

namespace session {

int CantidadCartas(const LevelItem& item) {
    const long long cells = static_cast<long long>(std::max(0, item.filas)) * std::max(0, item.columnas);
    if (!item.HasTemplate()) return static_cast<int>(cells);
    // A 4 x 4 board with a 10-entry template starts from the 6 cells beyond it; if 3 entries are
    // negative the other 7 are added, giving 13 cards.
    long long cards = std::max(0LL, cells - static_cast<long long>(item.tableroDef.size()));
    for (int v : item.tableroDef)
        if (v >= 0) ++cards;
    return static_cast<int>(cards);
}

std::vector<int> TablerosPorTamanio(const LevelItemList& list) {
    std::vector<int> order(list.levelList.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
    auto modified = [](const LevelItem& item) {
        return (item.RotGrados > 0 ? 1 : 0) + (item.SwapCantidad > 0 ? 1 : 0);
    };
    // Must stay a stable sort: boards with equal cards and modifiers compare as equal, and only
    // stability then keeps their list order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LevelItem& x = list.levelList[static_cast<std::size_t>(a - 1)];
        const LevelItem& y = list.levelList[static_cast<std::size_t>(b - 1)];
        if (CantidadCartas(x) != CantidadCartas(y)) return CantidadCartas(x) < CantidadCartas(y);
        return modified(x) < modified(y);
    });
    return order;
}

}  // namespace session
