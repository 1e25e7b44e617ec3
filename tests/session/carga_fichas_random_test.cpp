// Grids from layout templates.
#include "session/carga_fichas_random.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using session::CargaFichasRandom;

TEST(CargaFichasRandom, TwoByThreeTemplateWithHolesAndFixedMotifs) {
    // The drawn code depends on the seed, so many seeds are tried; the holes and fixed motifs must
    // come out the same for each.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        std::string error;
        // The template runs from the top row down, while grid row 0 is the bottom one: cells 0 to
        // 2 land in row 1, cells 3 to 5 in row 0. The call takes rows before columns, but the grid
        // is indexed by column, then row.
        auto grid = CargaFichasRandom({99, -1, 99, 5, -1, 5}, 2, 3, random, &error);
        ASSERT_TRUE(grid) << error;
        ASSERT_EQ(grid->columns(), 3);
        ASSERT_EQ(grid->rows(), 2);
        // Bottom row: 5, empty, 5. Top row: two random cards sharing one code, an empty cell.
        EXPECT_EQ((*grid)(0, 0), 5);
        EXPECT_LT((*grid)(1, 0), 0);
        EXPECT_EQ((*grid)(2, 0), 5);
        EXPECT_LT((*grid)(1, 1), 0);
        const int drawn = (*grid)(0, 1);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 36);
        EXPECT_EQ((*grid)(2, 1), drawn);
    }
}

TEST(CargaFichasRandom, ShortTemplatesFillTheRestWithMotifZero) {
    engine::Random random(4);
    std::string error;
    // The three template cells fill the top row only. The bottom row becomes three cards of motif
    // 0, an odd number, and the grid is still built: pairing is no condition here.
    auto grid = CargaFichasRandom({3, 3, -1}, 2, 3, random, &error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ((*grid)(0, 1), 3);
    EXPECT_EQ((*grid)(1, 1), 3);
    EXPECT_EQ((*grid)(2, 1), -1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ((*grid)(c, 0), 0);
}

TEST(CargaFichasRandom, RandomCellsReceivePairsInColumnOrder) {
    engine::Random random(11);
    std::string error;
    const std::vector<int> all(72, 99);
    // 9 x 8 gives 72 random cells, exactly enough for each of the 36 codes to occur twice.
    auto grid = CargaFichasRandom(all, 9, 8, random, &error);
    ASSERT_TRUE(grid) << error;
    std::map<int, int> counts;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) ++counts[(*grid)(c, r)];
    EXPECT_EQ(counts.size(), 36u);
    for (const auto& [code, n] : counts) EXPECT_EQ(n, 2) << code;
}

struct Bad {
    const char* name;
    std::vector<int> plantilla;
    int filas, columnas;
    const char* message;
};

void PrintTo(const Bad& c, std::ostream* os) { *os << c.name; }

class CargaFichasRandomBadTest : public testing::TestWithParam<Bad> {};

TEST_P(CargaFichasRandomBadTest, IsARangeError) {
    const Bad& c = GetParam();
    engine::Random random(1);
    std::string error;
    EXPECT_FALSE(CargaFichasRandom(c.plantilla, c.filas, c.columnas, random, &error));
    EXPECT_NE(error.find("range error"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Each case breaks one limit. Seven cells exceed the 6 of a 2 x 3 grid; 74 random cells fit the 80
// of a 10 x 8 grid but pass the 72 that 36 pairs can fill; 0 rows leave nothing to deal.
INSTANTIATE_TEST_SUITE_P(Templates, CargaFichasRandomBadTest,
                         testing::Values(Bad{"LongerThanTheGrid", std::vector<int>(7, 99), 2, 3, "7 cells"},
                                         Bad{"MoreThan72Random", std::vector<int>(74, 99), 10, 8, "74 random"},
                                         Bad{"NoCells", {}, 0, 3, "no cards"}),
                         [](const testing::TestParamInfo<Bad>& param) { return param.param.name; });

}  // namespace
