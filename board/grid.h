/*
 * Stores a fixed-size grid in one vector, with each column's cells next to each other. Access is
 * unchecked, so callers must keep to positions for which `Contains` is true.
 */
#pragma once
#include <cstddef>
#include <vector>

namespace board {

/// A grid of cells indexed [column, row]: column 0 is the left edge, row 0 the bottom edge.
template <class T>
class Grid {
public:
    Grid() = default;
    // Negative sizes become 0, giving an empty grid.
    Grid(int columns, int rows, const T& fill = T{})
        : columns_(columns > 0 ? columns : 0),
          rows_(rows > 0 ? rows : 0),
          cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), fill) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool empty() const { return cells_.empty(); }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }

    T& operator()(int column, int row) { return cells_[Index(column, row)]; }
    const T& operator()(int column, int row) const { return cells_[Index(column, row)]; }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    std::size_t Index(int column, int row) const {
        // With 4 rows, cell (1, 2) is at 1 × 4 + 2 = 6.
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row);
    }

    // Both sizes must stay declared before `cells_`, whose initializer reads them; members are
    // initialized in declaration order.
    int columns_ = 0;
    int rows_ = 0;
    std::vector<T> cells_;  // column-major: the deal order
};

}  // namespace board
