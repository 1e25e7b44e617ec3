/*
 * Judges bot-played levels and writes the results out. `CheckThresholds` looks at a level's
 * settings alone, while `CheckBalance` and `MeasureGoals` read the shares and counts that
 * `Summarize` stores in the stats, so they need levels that have been through it. The problems and
 * goals found are then handed to `TextReport` and `JsonReport`, which only format them. The
 * functions keep no state between calls, but several walk the levels once and notice a new list by
 * its name changing, so the levels of one list must stand together and in ascending number.
 */
#include "session/balance/balance_report.h"

#include "session/balance/bot_profile.h"
#include "session/board_order.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace session::balance {
namespace {

// Positions in `LevelStats::bots`. `PlayLevels` fills that vector in the order of `BotProfiles()`,
// so reordering the profiles without changing these would judge the wrong bot.
constexpr std::size_t kPerfect = 0, kGood = 1, kForgetful = 2;

// Rounds for display only. A share of 0.896 prints as 90%, yet the checks compare the unrounded
// value.
std::string Fixed(double v, int decimals) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(decimals);
    s << v;
    return s.str();
}

// Text that fills or exceeds the width still gets one space after it, so neighbouring columns
// never run together. Otherwise `right` puts the spaces in front: "done" at width 6 becomes two
// spaces and "done".
std::string Pad(std::string s, std::size_t width, bool right = false) {
    if (s.size() >= width) return s + " ";
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// A modifier counts as present when its amount is above 0; its period is not looked at. A turn of
// 90 every 10 s with 2 cards every 15 s gives "turns 90 degrees every 10 s, swaps 2 cards every 15
// s".
std::string Modifiers(const LevelItem& item) {
    std::string out;
    if (item.RotGrados > 0)
        out += "turns " + Fixed(item.RotGrados, 0) + " degrees every " + Fixed(item.RotSegundos, 0) + " s";
    if (item.SwapCantidad > 0)
        out += std::string(out.empty() ? "" : ", ") + "swaps " + std::to_string(item.SwapCantidad) + " cards every " +
               Fixed(item.SwapTiempo, 0) + " s";
    return out.empty() ? "no modifiers" : out;
}

bool Progressive(const LevelStats& level) { return LevelListKindOf(level.list) == LevelListKind::Progresivo; }

// The pointers lead into `levels` and hold only while that vector is alive and unchanged. The
// order of the levels is kept, which `MeasureGoals` relies on.
std::vector<const LevelStats*> OfList(const std::vector<LevelStats>& levels, const std::string& list) {
    std::vector<const LevelStats*> out;
    for (const auto& l : levels)
        if (l.list == list) out.push_back(&l);
    return out;
}

nlohmann::json DistributionJson(const Distribution& d) {
    return {{"min", d.min}, {"p10", d.p10}, {"p50", d.p50}, {"p90", d.p90}, {"max", d.max}, {"mean", d.mean}};
}

std::string Triple(const Distribution& d, int decimals) {
    return Fixed(d.p10, decimals) + " " + Fixed(d.p50, decimals) + " " + Fixed(d.p90, decimals);
}

}  // namespace

// The checks are independent, so one level can return several problems. `list` and `entry` are
// only copied into them to say where the level stands.
std::vector<LevelProblem> CheckThresholds(const LevelItem& item, const std::string& list, int entry) {
    std::vector<LevelProblem> problems;
    // The comparison is strict: 100 / 100 / 200 is refused, because one and two stars would then
    // be reached at the same score.
    if (!(item.puntos1Estrella < item.puntos2Estrella && item.puntos2Estrella < item.puntos3Estrella))
        problems.push_back({list, entry, "puntos1Estrella",
                            "the star thresholds " + std::to_string(item.puntos1Estrella) + " / " +
                                std::to_string(item.puntos2Estrella) + " / " + std::to_string(item.puntos3Estrella) +
                                " do not rise from one star to three"});
    if (item.puntos1Estrella < 0)
        problems.push_back({list, entry, "puntos1Estrella", "a star threshold below 0"});
    if (item.puntosTiempo < 0) problems.push_back({list, entry, "puntosTiempo", "a time bonus below 0"});
    // With a bonus of 0 the window has no effect and is not checked. Equal times are refused as
    // well as reversed ones, since they leave no span for the bonus to fall in.
    if (item.puntosTiempo > 0 && item.MaxTiempo <= item.MinTiempo)
        problems.push_back({list, entry, "MaxTiempo",
                            "the time bonus ends (" + std::to_string(item.MaxTiempo) + " s) before it starts to fall (" +
                                std::to_string(item.MinTiempo) + " s)"});
    return problems;
}

// The standard error of a share p over n games is sqrt(p(1-p)/n). For 0.9 wanted over 100 games it
// is 0.03, so the floor is 0.84; over 10 games the floor drops to about 0.71. `wanted` must lie
// between 0 and 1, or the root is taken of a negative number.
double PerfectFloor(double wanted, int games) {
    if (games <= 0) return wanted;
    return wanted - 2.0 * std::sqrt(wanted * (1 - wanted) / games);
}

double CurveTolerance(double a, double b, int games, double tolerance) {
    // Two shares differ by at most 1, so without games no rise can exceed this.
    if (games <= 0) return 1.0;
    return std::max(tolerance, 3.0 * std::sqrt((a * (1 - a) + b * (1 - b)) / games));
}

// Goes through the levels once and remembers the last progressive one for the curve. `games` is
// the number asked for per bot and level and sets only how much chance is allowed for.
std::vector<LevelProblem> CheckBalance(const std::vector<LevelStats>& levels, const BalanceRules& rules, int games) {
    std::vector<LevelProblem> problems;
    const LevelStats* previous = nullptr;
    for (const auto& level : levels) {
        for (const auto& bot : level.bots) {
            // `games` holds a slot for each game asked for, finished or not, while `finished` is
            // counted by `Summarize`.
            const int unfinished = static_cast<int>(bot.games.size()) - bot.finished;
            if (unfinished > 0)
                problems.push_back({level.list, level.number, "",
                                    "the " + bot.bot + " bot could not finish " + std::to_string(unfinished) + " of " +
                                        std::to_string(bot.games.size()) + " games: " + bot.firstError});
        }
        // A bot without games has a share of 0 and would fail the rule, so it is passed over. The
        // size test comes first because it guards the indexing after it.
        if (level.bots.size() > kPerfect && !level.bots[kPerfect].games.empty() &&
            level.bots[kPerfect].atLeast[3] < PerfectFloor(rules.perfectThreeStars, games))
            problems.push_back({level.list, level.number, "puntos3Estrella",
                                "the perfect bot reaches three stars in only " +
                                    Fixed(100 * level.bots[kPerfect].atLeast[3], 0) + "% of its games (at least " +
                                    Fixed(100 * rules.perfectThreeStars, 0) + "% wanted)"});
        // Only progressive levels with a good bot get past this line, so `previous` can be indexed
        // with `kGood` below without another test.
        if (!Progressive(level) || level.bots.size() <= kGood) continue;
        // The first level of a list has nothing to be compared with; the end of one list says
        // nothing about the start of the next.
        if (previous && previous->list == level.list) {
            const double a = previous->bots[kGood].atLeast[3], b = level.bots[kGood].atLeast[3];
            const double allowed = CurveTolerance(a, b, games, rules.curveTolerance);
            // Only a rise counts, since more three-star games mean an easier level. Going from
            // 0.40 to 0.65 over 1000 games is a rise of 0.25 against 0.10 allowed and is reported;
            // a fall of any size passes.
            if (b - a > allowed)
                problems.push_back({level.list, level.number, "",
                                    "the difficulty curve goes backwards: the good bot reaches three stars in " +
                                        Fixed(100 * b, 0) + "% of its games here and in " + Fixed(100 * a, 0) +
                                        "% on the level before (a rise of at most " + Fixed(100 * allowed, 0) +
                                        " points allowed)"});
        }
        previous = &level;
    }
    return problems;
}

// Replaces the values by their ranks and takes the ordinary (Pearson) correlation of those, so
// only the order of the values matters and not their distances. If the vectors differ in length,
// the surplus values of the longer one are ignored.
double RankCorrelation(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0;
    // Gives each value its rank from 1 up, in the original positions. For 0.3, 0.1, 0.3 the sorted
    // order puts 0.1 first with rank 1, the two others fill places 2 and 3 and both get 2.5, so
    // the result is 2.5, 1, 2.5.
    auto ranks = [n](const std::vector<double>& v) {
        std::vector<std::size_t> idx(n);
        std::iota(idx.begin(), idx.end(), 0);
        // Sorts positions instead of values, so that the ranks can be written back to where each
        // value came from. The order among equal values does not matter, as they end up with the
        // same rank.
        std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
        std::vector<double> r(n);
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i;
            while (j + 1 < n && v[idx[j + 1]] == v[idx[i]]) ++j;
            // `i` and `j` are the first and last sorted places of a run of equal values, counted
            // from 0; the 1 turns their mean into a rank.
            const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
            for (std::size_t k = i; k <= j; ++k) r[idx[k]] = mean;
            i = j + 1;
        }
        return r;
    };
    const auto rx = ranks(x), ry = ranks(y);
    const double mx = std::accumulate(rx.begin(), rx.end(), 0.0) / static_cast<double>(n);
    const double my = std::accumulate(ry.begin(), ry.end(), 0.0) / static_cast<double>(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    // If all values on one side are equal, their ranks have no spread and the quotient would be 0
    // / 0; the result is then 0.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// Gathers the lowest and highest shares, the decade sums and the two series for the rank
// correlation in one pass, then compares them with the goals.
CurveGoals MeasureGoals(const std::vector<LevelStats>& levels, const std::string& list) {
    CurveGoals g;
    const auto of = OfList(levels, list);
    // Returns the defaults, with `met` false, when the list was not played or lacks one of the
    // three bots. Only the first level is tested, as `PlayLevels` gives every level the same bots.
    if (of.empty() || of.front()->bots.size() < 3) return g;
    std::vector<double> numbers, good;
    // The minimums start at the highest possible share so that the first level replaces them. The
    // maximum can keep its default of 0.
    g.minGoodFirstTen = 1;
    g.minForgetfulOneStarToForty = 1;
    g.minPerfectThreeStars = 1;
    // Needs the levels in ascending order: the last ten and the size of the last decade are both
    // worked out from this number.
    const int last = of.back()->number;
    for (const LevelStats* l : of) {
        const double share = l->bots[kGood].atLeast[3];
        numbers.push_back(l->number);
        good.push_back(share);
        // Levels count from 1, so 10 still falls in decade 0 and 11 opens decade 1.
        const auto decade = static_cast<std::size_t>((l->number - 1) / 10);
        if (g.goodThreeStarsByDecade.size() <= decade) g.goodThreeStarsByDecade.resize(decade + 1, 0);
        g.goodThreeStarsByDecade[decade] += share;
        if (l->number <= 10) g.minGoodFirstTen = std::min(g.minGoodFirstTen, share);
        // With 60 levels this takes 51 to 60. In a list of under 20 levels it overlaps the first
        // ten.
        if (l->number > last - 10) g.maxGoodLastTen = std::max(g.maxGoodLastTen, share);
        if (l->number <= 40)
            g.minForgetfulOneStarToForty = std::min(g.minForgetfulOneStarToForty, l->bots[kForgetful].atLeast[1]);
        g.minPerfectThreeStars = std::min(g.minPerfectThreeStars, l->bots[kPerfect].atLeast[3]);
    }
    // Turns the sums into means. The last decade may be short: with 45 levels, decade 4 starts at
    // 41 and is divided by 5. This takes the numbers to run from 1 to `last` without gaps.
    for (std::size_t d = 0; d < g.goodThreeStarsByDecade.size(); ++d) {
        const int first = static_cast<int>(d) * 10 + 1;
        const int count = std::min(10, last - first + 1);
        if (count > 0) g.goodThreeStarsByDecade[d] /= count;
    }
    g.rankCorrelation = RankCorrelation(numbers, good);
    // These limits are fixed and, unlike those in `CheckBalance`, do not widen when few games are
    // played. `TextReport` repeats them as plain text, so a change here must be made there too.
    g.met = g.minGoodFirstTen >= 0.5 && g.maxGoodLastTen <= 0.25 && g.rankCorrelation <= -0.9 &&
            g.minForgetfulOneStarToForty >= 0.95 && g.minPerfectThreeStars >= 0.9;
    return g;
}

// Builds the whole report in memory and returns it; deciding what is a problem or a met goal is
// left to the arguments passed in.
std::string TextReport(const std::vector<LevelStats>& levels, const BalanceOptions& options,
                       const std::vector<LevelProblem>& problems, const CurveGoals& goals) {
    std::ostringstream out;
    out << "Levels played by bots: " << options.games << " games per bot and level, seed " << options.seed << "\n";
    out << "Bots:";
    // A memory that is not finite stands for a bot that never forgets and is printed as a word.
    for (const auto& b : BotProfiles())
        out << "  " << b.name << " (memory "
            << (std::isfinite(b.memoryMoves) ? Fixed(b.memoryMoves, 0) + " moves" : std::string("perfect")) << ", "
            << Fixed(b.thinkSeconds, 1) << " s a card)";
    out << "\n";
    std::string list;
    for (const auto& level : levels) {
        if (level.list != list) {
            list = level.list;
            out << "\n== " << list << " ==\n";
        }
        const LevelItem& item = level.item;
        out << "\n" << level.number << " \"" << item.levelName << "\": " << item.columnas << " x " << item.filas << ", "
            << CantidadCartas(item) << " cards" << (item.HasTemplate() ? " (template)" : "")
            << (item.tema.empty() ? "" : ", deck " + item.tema) << ", " << Modifiers(item) << "\n";
        out << "   stars at " << item.puntos1Estrella << " / " << item.puntos2Estrella << " / " << item.puntos3Estrella
            << "; time bonus " << item.puntosTiempo << " up to " << item.MinTiempo << " s, none from "
            << item.MaxTiempo << " s\n";
        // The widths here must match those of the bot rows below, or the headings drift away from
        // their columns.
        out << "   " << Pad("bot", 10) << Pad("done", 6, true) << "  " << Pad("moves p10 p50 p90", 20)
            << Pad("seconds p10 p50 p90", 22) << Pad("score p10 p50 p90", 20) << Pad("1*", 6, true)
            << Pad("2*", 6, true) << Pad("3*", 6, true) << "\n";
        for (const auto& b : level.bots) {
            out << "   " << Pad(b.bot, 10) << Pad(std::to_string(b.finished), 6, true) << "  "
                << Pad(Triple(b.movimientos, 0), 20) << Pad(Triple(b.segundos, 0), 22)
                << Pad(Triple(b.puntajeFinal, 0), 20);
            // The index is the number of stars, so place 0 of `atLeast` is left out.
            for (std::size_t s = 1; s <= 3; ++s) out << Pad(Fixed(100 * b.atLeast[s], 0) + "%", 6, true);
            out << "\n";
        }
    }
    // The heading names `kLevelListPath` whatever list the goals were measured on, so the caller
    // has to measure that one.
    out << "\nGoals of " << kLevelListPath << ": good bot 3 stars by decade";
    for (double d : goals.goodThreeStarsByDecade) out << " " << Fixed(100 * d, 0) << "%";
    out << "\n   lowest on levels 1-10 " << Fixed(100 * goals.minGoodFirstTen, 0) << "% (>= 50%), highest on the last ten "
        << Fixed(100 * goals.maxGoodLastTen, 0) << "% (<= 25%), rank correlation " << Fixed(goals.rankCorrelation, 3)
        << " (<= -0.9)\n   forgetful 1 star on levels 1-40 at least " << Fixed(100 * goals.minForgetfulOneStarToForty, 0)
        << "% (>= 95%), perfect 3 stars at least " << Fixed(100 * goals.minPerfectThreeStars, 0) << "% (>= 90%): "
        << (goals.met ? "met" : "NOT met") << "\n";
    out << "\n" << (problems.empty() ? std::string("No problems.") : std::to_string(problems.size()) + " problems:")
        << "\n";
    for (const auto& p : problems) out << "  " << p.ToString() << "\n";
    return out.str();
}

// Holds the same results as the text report with unrounded numbers, and adds the board-size table
// for quick-play lists.
nlohmann::json JsonReport(const std::vector<LevelStats>& levels, const BalanceOptions& options,
                          const std::vector<LevelProblem>& problems, const CurveGoals& goals) {
    nlohmann::json j;
    j["games"] = options.games;
    j["seed"] = options.seed;
    j["bots"] = nlohmann::json::array();
    // JSON has no infinity, so an unlimited memory is written as null.
    for (const auto& b : BotProfiles())
        j["bots"].push_back({{"name", b.name},
                             {"memoryMoves", std::isfinite(b.memoryMoves) ? nlohmann::json(b.memoryMoves) : nullptr},
                             {"memoryShape", b.memoryShape},
                             {"followSwap", b.followSwap},
                             {"keepOnTurn", b.keepOnTurn},
                             {"thinkSeconds", b.thinkSeconds},
                             {"thinkSpread", b.thinkSpread}});
    j["lists"] = nlohmann::json::array();
    std::string list;
    LevelItemList items;
    // Finishes the list that is last in `j["lists"]`. The table by size needs all levels of the
    // list, so it can only be added once the list has ended; before the first list there is
    // nothing to finish.
    auto closeList = [&] {
        if (list.empty()) return;
        auto& entry = j["lists"].back();
        if (LevelListKindOf(list) == LevelListKind::JuegoRapido) entry["bySize"] = TablerosPorTamanio(items);
    };
    for (const auto& level : levels) {
        if (level.list != list) {
            // Must run before the lines below, because it reads the old `list` and `items` and
            // writes to the last entry of the array.
            closeList();
            list = level.list;
            items = {};
            j["lists"].push_back({{"name", list}, {"levels", nlohmann::json::array()}});
        }
        items.levelList.push_back(level.item);
        const LevelItem& item = level.item;
        nlohmann::json l = {{"number", level.number},
                            {"levelName", item.levelName},
                            {"filas", item.filas},
                            {"columnas", item.columnas},
                            {"cards", CantidadCartas(item)},
                            {"template", item.HasTemplate()},
                            {"tema", item.tema},
                            {"thresholds", {item.puntos1Estrella, item.puntos2Estrella, item.puntos3Estrella}},
                            {"timeBonus",
                             {{"MinTiempo", item.MinTiempo},
                              {"MaxTiempo", item.MaxTiempo},
                              {"puntosTiempo", item.puntosTiempo}}},
                            {"modifiers",
                             {{"RotGrados", item.RotGrados},
                              {"RotSegundos", item.RotSegundos},
                              {"SwapTiempo", item.SwapTiempo},
                              {"SwapCantidad", item.SwapCantidad}}}};
        for (const auto& b : level.bots) {
            nlohmann::json bj = {{"games", b.games.size()},
                                 {"finished", b.finished},
                                 {"movimientos", DistributionJson(b.movimientos)},
                                 {"segundos", DistributionJson(b.segundos)},
                                 {"puntajeFinal", DistributionJson(b.puntajeFinal)},
                                 {"stars", {{"1", b.atLeast[1]}, {"2", b.atLeast[2]}, {"3", b.atLeast[3]}}}};
            // The key is present only if a game failed with a message.
            if (!b.firstError.empty()) bj["error"] = b.firstError;
            // Keyed by bot name, so two profiles with the same name would overwrite each other
            // here.
            l["bots"][b.bot] = std::move(bj);
        }
        j["lists"].back()["levels"].push_back(std::move(l));
    }
    // No further level follows to trigger this for the last list.
    closeList();
    j["goals"] = {{"list", kLevelListPath},
                  {"goodThreeStarsByDecade", goals.goodThreeStarsByDecade},
                  {"minGoodFirstTen", goals.minGoodFirstTen},
                  {"maxGoodLastTen", goals.maxGoodLastTen},
                  {"rankCorrelation", goals.rankCorrelation},
                  {"minForgetfulOneStarToForty", goals.minForgetfulOneStarToForty},
                  {"minPerfectThreeStars", goals.minPerfectThreeStars},
                  {"met", goals.met}};
    j["problems"] = nlohmann::json::array();
    for (const auto& p : problems) j["problems"].push_back(p.ToString());
    // Depends on the problems alone; goals that are not met leave it true.
    j["ok"] = problems.empty();
    return j;
}

// Each game is a bare array to keep the output small, so the order of its five values is the
// format: finished, moves, seconds, points, bonus. Unfinished games are included, and readers have
// to look at the first value.
nlohmann::json RawGames(const std::vector<LevelStats>& levels) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& level : levels)
        for (const auto& b : level.bots) {
            nlohmann::json games = nlohmann::json::array();
            for (const auto& g : b.games)
                games.push_back({g.finished, g.movimientos, g.segundos, g.puntos, g.bonus});
            out.push_back({{"list", level.list}, {"number", level.number}, {"bot", b.bot}, {"games", std::move(games)}});
        }
    return out;
}

}  // namespace session::balance
