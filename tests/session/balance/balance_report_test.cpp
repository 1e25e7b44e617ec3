/*
 * Checks the arithmetic and the rules that judge how hard the levels are, on made-up statistics
 * instead of played games. Level builds the numbers of one level, CheckBalance turns a list of
 * them into problems, and MeasureGoals sums up the whole curve for the JSON and text reports. The
 * expected figures can be worked out by hand from the shares put in.
 */
#include "session/balance/balance_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace session::balance;

// In the tie case y has the ranks 2.5, 2.5 and 1 against 1, 2 and 3, which gives -1.5 / sqrt(2 x
// 1.5) = -0.866.
TEST(BalanceReportTest, RankCorrelation) {
    struct Case {
        std::vector<double> x, y;
        double rho;
    } cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {0.9, 0.5, 0.4, 0.1}, -1.0},
        {{1, 2, 3, 4}, {0.5, 0.5, 0.5, 0.5}, 0.0},     // no spread: no correlation
        {{1, 2, 3}, {0.8, 0.8, 0.2}, -0.8660254},      // ties share their rank
        {{1}, {1}, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(RankCorrelation(c.x, c.y), c.rho, 1e-6);
}

TEST(BalanceReportTest, ThresholdsMustRise) {
    session::LevelItem item;
    item.puntos1Estrella = 100;
    item.puntos2Estrella = 200;
    item.puntos3Estrella = 300;
    item.MinTiempo = 10;
    item.MaxTiempo = 60;
    item.puntosTiempo = 300;
    EXPECT_TRUE(CheckThresholds(item, "L", 1).empty());
    auto bad = item;
    // Equal thresholds already count as a problem: 300 for two stars and 300 for three.
    bad.puntos2Estrella = 300;
    ASSERT_EQ(CheckThresholds(bad, "L", 4).size(), 1u);
    EXPECT_EQ(CheckThresholds(bad, "L", 4)[0].entry, 4);
    bad = item;
    bad.MaxTiempo = 10;
    EXPECT_EQ(CheckThresholds(bad, "L", 1).size(), 1u) << "a time bonus that ends before it falls";
}

// A level whose bots reached 3 stars in the given shares (perfect, good, forgetful).
LevelStats Level(int number, double perfect, double good, int games = 100, int unfinished = 0) {
    LevelStats l;
    l.list = "Niveles/LevelList";
    l.number = number;
    for (double share : {perfect, good, 1.0}) {
        BotLevelStats b;
        b.bot = "bot";
        b.games.resize(static_cast<std::size_t>(games));
        // The unfinished games are taken from each of the three bots, so one level with 3 of them
        // yields three problems.
        b.finished = games - unfinished;
        // The index is the number of stars, so only the share for three stars varies.
        b.atLeast = {0, 1, 1, share};
        l.bots.push_back(b);
    }
    return l;
}

TEST(BalanceReportTest, TheRulesOfThePlayedLevels) {
    const BalanceRules rules;
    // Good shares of 0.8, 0.7 and 0.75 pass: the small rise at the third level stays within the
    // tolerance for 100 games.
    EXPECT_TRUE(CheckBalance({Level(1, 1, 0.8), Level(2, 0.95, 0.7), Level(3, 1, 0.75)}, rules, 100).empty());

    auto problems = CheckBalance({Level(1, 0.8, 0.8)}, rules, 100);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("perfect bot"), std::string::npos);

    problems = CheckBalance({Level(1, 1, 0.4), Level(2, 1, 0.7)}, rules, 300);
    ASSERT_EQ(problems.size(), 1u);
    // The later level is the one reported, as its share rose from 0.4 to 0.7.
    EXPECT_EQ(problems[0].entry, 2);
    EXPECT_NE(problems[0].message.find("backwards"), std::string::npos);

    problems = CheckBalance({Level(1, 1, 0.5, 100, 3)}, rules, 100);
    ASSERT_EQ(problems.size(), 3u) << "each bot that could not finish";
    EXPECT_NE(problems[0].message.find("could not finish 3 of 100"), std::string::npos);
}

TEST(BalanceReportTest, FewGamesWidenTheTolerances) {
    // The floor drops by two standard errors: 0.9 - 2 x sqrt(0.9 x 0.1 / 300) = 0.865.
    EXPECT_NEAR(PerfectFloor(0.9, 300), 0.865, 1e-3);
    EXPECT_NEAR(PerfectFloor(0.9, 20), 0.766, 1e-3);
    // The 0.1 passed in is the least tolerance; many games, or shares of 0 with no spread, leave
    // it as it is.
    EXPECT_DOUBLE_EQ(CurveTolerance(0.5, 0.5, 100000, 0.1), 0.1);
    EXPECT_GT(CurveTolerance(0.5, 0.5, 20, 0.1), 0.4);
    EXPECT_DOUBLE_EQ(CurveTolerance(0, 0, 20, 0.1), 0.1);
}

TEST(BalanceReportTest, GoalsAndReports) {
    std::vector<LevelStats> levels;
    // The shares fall evenly from 0.89 to 0.10. The first ten average 0.9 - 0.055 = 0.845, and the
    // highest of the last ten is level 71 with 0.19.
    for (int n = 1; n <= 80; ++n) levels.push_back(Level(n, 1, 0.9 - 0.01 * n));
    const CurveGoals goals = MeasureGoals(levels, "Niveles/LevelList");
    ASSERT_EQ(goals.goodThreeStarsByDecade.size(), 8u);
    EXPECT_NEAR(goals.goodThreeStarsByDecade[0], 0.845, 1e-9);
    EXPECT_NEAR(goals.rankCorrelation, -1.0, 1e-9);
    EXPECT_NEAR(goals.maxGoodLastTen, 0.19, 1e-9);
    EXPECT_TRUE(goals.met);

    const auto json = JsonReport(levels, BalanceOptions{}, {}, goals);
    EXPECT_EQ(json["lists"][0]["levels"].size(), 80u);
    EXPECT_TRUE(json["ok"].get<bool>());
    const std::string text = TextReport(levels, BalanceOptions{}, {}, goals);
    EXPECT_NE(text.find("rank correlation -1.000"), std::string::npos);
    EXPECT_NE(text.find("No problems."), std::string::npos);
}

}  // namespace
