#pragma once
#include "session/balance/balance_run.h"
#include "session/level_item_list.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace session::balance {

/// Limits that make `levels check --play` fail.
struct BalanceRules {
    /// The perfect bot reaches three stars in at least this share of its games on every level
    /// (see `PerfectFloor`).
    double perfectThreeStars = 0.9;
    /// From one progressive level to the next, the good bot's three-star share may rise by this
    /// much (more when few games make the share uncertain, see `CurveTolerance`).
    double curveTolerance = 0.10;
};

/// The star thresholds rise (1 < 2 < 3 stars) and the time bonus window is not reversed.
std::vector<LevelProblem> CheckThresholds(const LevelItem& item, const std::string& list, int entry);

/// The rules on the bots' games: every game finished, the perfect bot at three stars, and
/// (for the progressive list) a difficulty curve that does not go backwards.
std::vector<LevelProblem> CheckBalance(const std::vector<LevelStats>& levels, const BalanceRules& rules, int games);

/// The lowest perfect-bot three-star share that passes over `games` games: the wanted share
/// less two standard errors, so that a few unlucky games among few do not fail a level.
double PerfectFloor(double wanted, int games);

/// The rise allowed between two neighbouring levels with shares `a` and `b` over `games`
/// games: the rule's tolerance, or three standard errors of the difference when larger.
double CurveTolerance(double a, double b, int games, double tolerance);

/// The balance goals of the progressive list, measured (see the README for their meaning).
struct CurveGoals {
    std::vector<double> goodThreeStarsByDecade;  ///< mean share over levels 1-10, 11-20, ...
    double minGoodFirstTen = 0;                  ///< lowest good-bot 3-star share on levels 1-10
    double maxGoodLastTen = 0;                   ///< highest on the last ten levels
    double rankCorrelation = 0;                  ///< Spearman's rho of level number and share
    double minForgetfulOneStarToForty = 0;       ///< lowest forgetful 1-star share on levels 1-40
    double minPerfectThreeStars = 0;             ///< lowest perfect 3-star share over the list
    bool met = false;
};
CurveGoals MeasureGoals(const std::vector<LevelStats>& levels, const std::string& list);

/// Spearman's rank correlation (ties share their mean rank); 0 for fewer than two values.
double RankCorrelation(const std::vector<double>& x, const std::vector<double>& y);

std::string TextReport(const std::vector<LevelStats>& levels, const BalanceOptions& options,
                       const std::vector<LevelProblem>& problems, const CurveGoals& goals);
nlohmann::json JsonReport(const std::vector<LevelStats>& levels, const BalanceOptions& options,
                          const std::vector<LevelProblem>& problems, const CurveGoals& goals);
/// Every game, one object per bot and level (for tuning thresholds outside the game).
nlohmann::json RawGames(const std::vector<LevelStats>& levels);

}  // namespace session::balance
