// Time bonus, final score and stars of a definition.
#include "session/score_rules.h"

#include <gtest/gtest.h>

namespace {

// Fills just the fields the time bonus depends on; the star thresholds keep their defaults.
session::LevelItem Timed(int puntos, int min, int max) {
    session::LevelItem item;
    item.puntosTiempo = puntos;
    item.MinTiempo = min;
    item.MaxTiempo = max;
    return item;
}

struct BonusCase {
    int puntos, min, max;
    float seconds;
    int bonus;
};

class BonusTiempoTest : public testing::TestWithParam<BonusCase> {};

// The bonus is whole up to MinTiempo, then drops by a fixed whole number of points for each full
// second, and is 0 from MaxTiempo on.
TEST_P(BonusTiempoTest, FollowsTheSteppedScale) {
    const BonusCase c = GetParam();
    EXPECT_EQ(session::BonusTiempo(Timed(c.puntos, c.min, c.max), c.seconds), c.bonus)
        << c.puntos << " " << c.min << ".." << c.max << " at " << c.seconds << " s";
}

// For 500 points over 30..90 the step is 500 / 60, cut to 8. At 31 s that leaves 492, at 45 s 500
// - 15 * 8 = 380 and at 89 s 28. At 90 s the steps alone would leave 20, so the 0 comes from the
// limit. 30.9 s still counts as 30. In the last rows 50 / 100 is cut to 0, so nothing is lost
// before 100 s.
INSTANTIATE_TEST_SUITE_P(Table, BonusTiempoTest,
                         testing::Values(BonusCase{500, 30, 90, 0.0f, 500}, BonusCase{500, 30, 90, 30.0f, 500},
                                         BonusCase{500, 30, 90, 30.9f, 500}, BonusCase{500, 30, 90, 31.0f, 492},
                                         BonusCase{500, 30, 90, 45.0f, 380}, BonusCase{500, 30, 90, 89.0f, 28},
                                         BonusCase{500, 30, 90, 90.0f, 0}, BonusCase{500, 30, 90, 5000.0f, 0},
                                         // MaxTiempo not above MinTiempo: full bonus up to MinTiempo, 0 after.
                                         BonusCase{300, 40, 40, 40.0f, 300}, BonusCase{300, 40, 40, 41.0f, 0},
                                         BonusCase{300, 40, 20, 39.0f, 300}, BonusCase{300, 40, 20, 41.0f, 0},
                                         // A step that truncates to 0 keeps the full bonus until MaxTiempo.
                                         BonusCase{50, 0, 100, 99.0f, 50}, BonusCase{50, 0, 100, 100.0f, 0}));

struct StarCase {
    int t1, t2, t3, score, stars;
};

class EstrellasTest : public testing::TestWithParam<StarCase> {};

// The third threshold is tried first, then the second, then the first, and reaching a threshold
// exactly is enough.
TEST_P(EstrellasTest, ComparesFromTheTopDown) {
    const StarCase c = GetParam();
    session::LevelItem item;
    item.puntos1Estrella = c.t1;
    item.puntos2Estrella = c.t2;
    item.puntos3Estrella = c.t3;
    EXPECT_EQ(session::Estrellas(item, c.score), c.stars) << c.score;
}

// With 300, 200, 100 a score of 150 already reaches the third threshold and gets 3 stars, though
// it misses the other two. With 300, 100, 200 it fails the third and reaches the second, so 2.
INSTANTIATE_TEST_SUITE_P(Table, EstrellasTest,
                         testing::Values(StarCase{100, 200, 300, 99, 0}, StarCase{100, 200, 300, 100, 1},
                                         StarCase{100, 200, 300, 299, 2}, StarCase{100, 200, 300, 300, 3},
                                         // Thresholds out of order still give one answer.
                                         StarCase{300, 200, 100, 150, 3}, StarCase{300, 100, 200, 150, 2},
                                         StarCase{300, 100, 200, 50, 0}));

TEST(PuntajeFinal, AddsTheTimeBonusToTheBoardPoints) {
    // Points 900 including a bonus of 300, time bonus 380: 1280, two stars of 800/1200/1500.
    session::LevelItem item;
    item.puntos1Estrella = 800;
    item.puntos2Estrella = 1200;
    item.puntos3Estrella = 1500;
    // The 300 is already inside the 900. Adding it again would give 1580 and a third star.
    const int score = session::PuntajeFinal(900, 380);
    EXPECT_EQ(score, 1280);
    EXPECT_EQ(session::Estrellas(item, score), 2);
}

}  // namespace
