/*
 * Checks how many cards a board definition deals and how a level list is ordered by that count, as
 * entry numbers from 1 with the smallest board first.
 */
#include "session/board_order.h"

#include "engine/store/resources.h"
#include "session/level_item_list.h"

#include <gtest/gtest.h>

namespace {

session::LevelItem Board(int filas, int columnas, std::vector<int> plantilla = {}, int swap = 0) {
    session::LevelItem item;
    item.filas = filas;
    item.columnas = columnas;
    item.tableroDef = std::move(plantilla);
    item.SwapCantidad = swap;
    return item;
}

TEST(BoardOrderTest, CardsOfADefinition) {
    EXPECT_EQ(session::CantidadCartas(Board(4, 3)), 12);
    // Two of the six cells are -1, which holds no card: 6 - 2 = 4.
    EXPECT_EQ(session::CantidadCartas(Board(2, 3, {99, -1, 99, 5, -1, 5})), 4);
    EXPECT_EQ(session::CantidadCartas(Board(2, 3, {99, -1, 99})), 5) << "cells beyond the template hold motif 0";
}

TEST(BoardOrderTest, BoardsBySizeThenPlainBeforeModified) {
    session::LevelItemList list;
    list.levelList = {Board(4, 4), Board(3, 4), Board(3, 4, {}, 3), Board(2, 3, {99, -1, 99, 5, -1, 5}), Board(3, 4)};
    // The counts are 16, 12, 12, 4 and 12. Entry 4 leads, 2 and 5 keep their list order, 3 follows
    // them because it swaps cards, and 1 is last.
    EXPECT_EQ(session::TablerosPorTamanio(list), (std::vector<int>{4, 2, 5, 3, 1}));
}

TEST(BoardOrderTest, PackedQuickBoardsSortedBySize) {
    const auto packed = session::LoadLevelList(engine::Resources::Default("gemelas"), session::kJuegoRapidoListPath);
    ASSERT_TRUE(packed.ok());
    const auto order = session::TablerosPorTamanio(packed.list);
    ASSERT_EQ(order.size(), packed.list.levelList.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(session::CantidadCartas(packed.list.levelList[static_cast<std::size_t>(order[i - 1] - 1)]),
                  session::CantidadCartas(packed.list.levelList[static_cast<std::size_t>(order[i] - 1)]));
}

}  // namespace
