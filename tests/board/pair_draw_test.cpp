// The shuffle, the pair draw and random grids.
#include "board/pair_draw.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// A chi-squared test on 240000 shuffles: each of the 24 orders is expected 10000 times, and one
// seen 10100 times adds 100 * 100 / 10000 = 1 to the sum. The seed is fixed, so the result is the
// same on every run.
TEST(RandomizeVector, EveryOrderOfFourIsEquallyLikely) {
    engine::Random random(20240611);
    constexpr int kDraws = 240000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> v = {0, 1, 2, 3};
        board::randomizeVector(v, random);
        ++seen[v];
    }
    // Needed before the sum: an order that never came up has no entry in the map and would add
    // nothing to chi2.
    ASSERT_EQ(seen.size(), 24u);  // every permutation turns up
    const double expected = kDraws / 24.0;
    double chi2 = 0;
    for (const auto& [order, n] : seen) chi2 += (n - expected) * (n - expected) / expected;
    // 23 degrees of freedom: 49.73 is the 0.1 % critical value.
    EXPECT_LT(chi2, 49.73);
}

TEST(RandomizeVector, KeepsTheValuesAndHandlesTinyVectors) {
    engine::Random random(7);
    std::vector<int> v(36);
    std::iota(v.begin(), v.end(), 0);
    board::randomizeVector(v, random);
    // Sorting must give back 0 to 35, which shows that no value was lost or doubled.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 36; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    std::vector<int> one = {5}, none;
    board::randomizeVector(one, random);
    board::randomizeVector(none, random);
    EXPECT_EQ(one, std::vector<int>{5});
}

// An odd number of cards leaves one code without a partner: 25 cards are 12 pairs and 1 single.
struct DrawCase {
    int cards;
    std::size_t pairs, singles;
};

class PairDrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(PairDrawTest, DrawsPairsOfDistinctCodes) {
    const DrawCase c = GetParam();
    engine::Random random(static_cast<std::uint64_t>(c.cards) + 1);
    std::string error;
    auto drawn = board::PairDraw(c.cards, random, &error);
    ASSERT_TRUE(drawn) << error;
    ASSERT_EQ(drawn->size(), static_cast<std::size_t>(c.cards));
    std::map<int, int> counts;
    for (int code : *drawn) {
        EXPECT_GE(code, 0);
        EXPECT_LT(code, board::CANT_MOTIVOS_CARTA);
        ++counts[code];
    }
    std::size_t pairs = 0, singles = 0;
    for (const auto& [code, n] : counts) {
        // A code drawn for two pairs would be counted four times, so this also proves the pairs
        // distinct. With 72 cards all 36 codes are in use.
        EXPECT_LE(n, 2);
        (n == 2 ? pairs : singles) += 1;
    }
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(singles, c.singles);
}

INSTANTIATE_TEST_SUITE_P(Cards, PairDrawTest,
                         testing::Values(DrawCase{0, 0, 0}, DrawCase{1, 0, 1}, DrawCase{12, 6, 0}, DrawCase{25, 12, 1},
                                         DrawCase{71, 35, 1}, DrawCase{72, 36, 0}));

TEST(PairDraw, MoreThanSeventyTwoIsARangeError) {
    engine::Random random(1);
    // A negative count is refused with the same kind of error as one that is too large.
    for (int cards : {73, 100, -1}) {
        std::string error;
        EXPECT_FALSE(board::PairDraw(cards, random, &error)) << cards;
        EXPECT_NE(error.find("range error"), std::string::npos) << error;
    }
}

TEST(GenerarTablero, LaysTheDrawColumnByColumnFromTheBottom) {
    // Two generators with one seed give the same numbers, so the grid can be compared with a bare
    // draw, as long as both use the generator in the same way. Draws 0 to 2 fill column 0 from the
    // bottom, and draw 3 starts column 1.
    engine::Random random(99), same(99);
    std::string error;
    auto grid = board::GenerarTablero(3, 4, random, &error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ(grid->columns(), 4);
    EXPECT_EQ(grid->rows(), 3);
    auto drawn = board::PairDraw(12, same, &error);
    ASSERT_TRUE(drawn);
    std::size_t i = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ((*grid)(c, r), (*drawn)[i++]) << c << "," << r;
}

TEST(GenerarTablero, BoardsBeyondSeventyTwoCellsAreRefused) {
    engine::Random random(3);
    std::string error;
    EXPECT_FALSE(board::GenerarTablero(9, 9, random, &error));
    EXPECT_NE(error.find("81"), std::string::npos) << error;
    // The product, ten thousand million, does not fit a 32-bit int and must still be refused.
    EXPECT_FALSE(board::GenerarTablero(100000, 100000, random, &error));
    // An empty board is an error here, although PairDraw accepts 0 cards.
    EXPECT_FALSE(board::GenerarTablero(0, 4, random, &error));
    EXPECT_TRUE(board::GenerarTablero(8, 9, random, &error));
}

}  // namespace
