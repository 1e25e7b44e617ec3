/*
 * Lets every bot play every level many times and reduces the games to distributions and star
 * shares. `PlayLevels` lays out an empty slot for each game, deals the levels out to worker
 * processes and has each write its games as text lines to its own file. It then reads the files
 * back into the slots by index and calls `Summarize` on each bot. Neither the split nor the order
 * of play affects a game's seed, which comes from its place in the lists.
 */
#include "session/balance/balance_run.h"

#include "engine/core/log.h"
#include "engine/core/worker_processes.h"
#include "session/balance/bot_profile.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace session::balance {
namespace {

// A SplitMix64 step. Each operation can be undone, so different inputs never give the same output,
// and the overflow of the unsigned arithmetic is intended.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The smallest piece of work handed to a worker: one level with all its bots and games. Both
// indexes count from 0, while level numbers in the stats and seeds count from 1.
struct Unit {
    std::size_t list;
    std::size_t level;  // index in the list
};

// One line per game: "G list level bot game finished moves seconds puntos bonus bonusTiempo final stars",
// and "E list level bot message" for a game that could not be finished.
void WriteGame(std::FILE* out, const Unit& u, std::size_t bot, int game, const GameResult& r) {
    // `ReadResults` reads the fields by position, so both must change together. Seconds are
    // rounded to four decimals here, also with a single job, since that takes the same way through
    // a file.
    std::fprintf(out, "G %zu %zu %zu %d %d %d %.4f %d %d %d %d %d\n", u.list, u.level, bot, game, r.finished ? 1 : 0,
                 r.movimientos, static_cast<double>(r.segundos), r.puntos, r.bonus, r.bonusTiempo, r.puntajeFinal,
                 r.estrellas);
    // The message comes last on its line because it may contain spaces, and loses its line breaks
    // because a record ends at the first one.
    if (!r.finished) {
        std::string message = r.error;
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(out, "E %zu %zu %zu %s\n", u.list, u.level, bot, message.c_str());
    }
}

// Creates one table and uses it for all games of this worker. Fails only if the table cannot be
// created; a game that does not finish is recorded and play goes on.
bool PlayUnits(const std::vector<ListToPlay>& lists, const std::vector<Unit>& units, const BalanceOptions& options,
               const std::filesystem::path& executable, std::FILE* out, std::string* error) {
    auto table = BotTable::Create(executable, error);
    if (!table) return false;
    const auto& bots = BotProfiles();
    for (const Unit& u : units) {
        const LevelItem& item = lists[u.list].levels[u.level];
        for (std::size_t b = 0; b < bots.size(); ++b)
            for (int g = 0; g < options.games; ++g) {
                // Built from the game's place and not from the worker, so changing the number of
                // jobs keeps the seeds.
                const auto seed = GameSeed(options.seed, u.list, static_cast<int>(u.level) + 1, b, g);
                WriteGame(out, u, b, g, table->Play(item, bots[b], seed));
            }
    }
    std::fflush(out);
    return true;
}

// Expects `stats` to be laid out already with all its slots. Each record says where it belongs, so
// the order of files and lines is free; an index out of range or a field that does not parse
// rejects the file.
bool ReadResults(std::FILE* in, std::vector<LevelStats>& stats, const std::vector<std::size_t>& firstOfList) {
    char line[1024];
    while (std::fgets(line, sizeof line, in)) {
        std::istringstream s(line);
        char kind = 0;
        std::size_t list = 0, level = 0, bot = 0;
        s >> kind >> list >> level >> bot;
        if (!s || list >= firstOfList.size()) return false;
        // With lists of 3 and 5 levels `firstOfList` is 0, 3, so level index 2 of list 1 is found
        // at 5.
        const std::size_t at = firstOfList[list] + level;
        if (at >= stats.size() || bot >= stats[at].bots.size()) return false;
        BotLevelStats& b = stats[at].bots[bot];
        if (kind == 'E') {
            std::string message;
            std::getline(s >> std::ws, message);
            while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
            // Keeps the first message only. One worker plays all of a bot's games on a level in
            // order, so it comes from the earliest failed game that gave one.
            if (b.firstError.empty()) b.firstError = message;
            continue;
        }
        int game = 0, finished = 0;
        GameResult r;
        s >> game >> finished >> r.movimientos >> r.segundos >> r.puntos >> r.bonus >> r.bonusTiempo >> r.puntajeFinal >>
            r.estrellas;
        if (!s || game < 0 || static_cast<std::size_t>(game) >= b.games.size()) return false;
        r.finished = finished != 0;
        b.games[static_cast<std::size_t>(game)] = r;
    }
    return true;
}

}  // namespace

// Mixes after every value, so the order counts: list 1, level 2 gets another seed than list 2,
// level 1. Moving a list, level or bot to another position changes its seeds.
std::uint64_t GameSeed(std::uint64_t seed, std::size_t list, int level, std::size_t bot, int game) {
    std::uint64_t h = Mix(seed);
    for (std::uint64_t v : {static_cast<std::uint64_t>(list), static_cast<std::uint64_t>(level),
                            static_cast<std::uint64_t>(bot), static_cast<std::uint64_t>(game)})
        h = Mix(h ^ v);
    return h;
}

// Takes a copy because it sorts. No values give a default `Distribution`.
Distribution Describe(std::vector<double> values) {
    Distribution d;
    if (values.empty()) return d;
    std::sort(values.begin(), values.end());
    // Interpolates between the two nearest sorted values. For 10, 20, 30, 40 and q = 0.9 the
    // position is 2.7, which gives 30 + 10 * 0.7 = 37.
    auto at = [&](double q) {
        const double pos = q * static_cast<double>(values.size() - 1);
        const auto lo = static_cast<std::size_t>(std::floor(pos));
        // Stays on the last value where there is no next one, as with a single value.
        const std::size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
    };
    d.min = values.front();
    d.max = values.back();
    d.p10 = at(0.1);
    d.p50 = at(0.5);
    d.p90 = at(0.9);
    d.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return d;
}

// The distributions cover finished games only, but the star shares are taken over all games, so an
// unfinished game counts as reaching no star. With 10 games, 8 finished and 6 of them at three
// stars, the share is 0.6 and not 0.75.
void Summarize(BotLevelStats& stats) {
    std::vector<double> moves, seconds, scores;
    std::array<int, 4> reached{};
    stats.finished = 0;
    for (const auto& g : stats.games) {
        if (!g.finished) continue;
        ++stats.finished;
        moves.push_back(g.movimientos);
        seconds.push_back(g.segundos);
        scores.push_back(g.puntajeFinal);
        // Counts a game for each star level it reaches: two stars add to both 1 and 2.
        for (int s = 1; s <= 3; ++s)
            if (g.estrellas >= s) ++reached[static_cast<std::size_t>(s)];
    }
    stats.movimientos = Describe(moves);
    stats.segundos = Describe(seconds);
    stats.puntajeFinal = Describe(scores);
    // Avoids 0 / 0 when no games were asked for; the shares are then 0.
    const double n = stats.games.empty() ? 1.0 : static_cast<double>(stats.games.size());
    for (std::size_t s = 1; s <= 3; ++s) stats.atLeast[s] = reached[s] / n;
}

// The affinity mask comes first because the process may be confined to fewer cores than are
// online. The online count serves only when the mask cannot be read.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

// `error` must point to a string. A failure returns an empty vector, and any partial results are
// dropped.
std::vector<LevelStats> PlayLevels(const std::vector<ListToPlay>& lists, const BalanceOptions& options,
                                   const std::filesystem::path& executable, std::string* error) {
    std::vector<LevelStats> stats;
    std::vector<std::size_t> firstOfList;
    std::vector<Unit> units;
    const auto& bots = BotProfiles();
    for (std::size_t l = 0; l < lists.size(); ++l) {
        firstOfList.push_back(stats.size());
        for (std::size_t i = 0; i < lists[l].levels.size(); ++i) {
            LevelStats level{lists[l].name, static_cast<int>(i) + 1, lists[l].levels[i], {}};
            for (const auto& bot : bots) {
                BotLevelStats b;
                b.bot = bot.name;
                b.games.resize(static_cast<std::size_t>(std::max(0, options.games)));
                level.bots.push_back(std::move(b));
            }
            stats.push_back(std::move(level));
            // The units get sorted below while `stats` keeps the order of the lists, so each unit
            // carries its indexes with it.
            units.push_back({l, i});
        }
    }
    // Bigger boards first, so that the workers end together.
    std::stable_sort(units.begin(), units.end(), [&](const Unit& a, const Unit& b) {
        const auto& x = lists[a.list].levels[a.level];
        const auto& y = lists[b.list].levels[b.level];
        return x.filas * x.columnas > y.filas * y.columnas;
    });
    // More workers than levels would have nothing to do: 8 jobs for 3 levels become 3. The inner
    // `max` keeps the upper bound at 1 or more when there are no levels.
    const int jobs = std::clamp(options.jobs > 0 ? options.jobs : UsableCores(), 1,
                                std::max(1, static_cast<int>(units.size())));
    std::vector<std::vector<Unit>> share(static_cast<std::size_t>(jobs));
    // Deals the sorted levels out in turn, so each worker gets large and small boards: with 5
    // units and 2 jobs, one takes 0, 2, 4 and the other 1, 3.
    for (std::size_t i = 0; i < units.size(); ++i) share[i % static_cast<std::size_t>(jobs)].push_back(units[i]);

    // Each worker writes its games to a file of its own; they are read once all are done.
    const auto dir = std::filesystem::temp_directory_path() / ("gemelas-levels-" + std::to_string(::getpid()));
    std::error_code ec;
    // Does not throw; if the directory cannot be made, opening the files in it fails below.
    std::filesystem::create_directories(dir, ec);
    auto fileOf = [&](int j) { return dir / ("worker-" + std::to_string(j) + ".txt"); };
    bool ok = true;
    if (jobs == 1) {
        std::FILE* out = std::fopen(fileOf(0).c_str(), "w");
        ok = out && PlayUnits(lists, share[0], options, executable, out, error);
        if (out) std::fclose(out);
    } else {
        std::string forkError;
        // Variables set in a worker process do not reach this one, so the error text goes to the
        // log and only the exit code reports the outcome.
        const auto statuses = engine::RunWorkerProcesses(jobs, [&](int j) {
            std::FILE* out = std::fopen(fileOf(j).c_str(), "w");
            std::string workerError;
            const bool done = out && PlayUnits(lists, share[static_cast<std::size_t>(j)], options, executable,
                                               out, &workerError);
            if (!done) engine::Log::Error("levels check worker: " + workerError);
            if (out) std::fclose(out);
            return done ? 0 : 1;
        }, &forkError);
        if (!forkError.empty()) {
            *error = "cannot start a worker process";
            ok = false;
        }
        // A worker ended by a signal has no exit code, so `WIFEXITED` has to be tested first.
        for (const int status : statuses)
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        if (!ok && error->empty()) *error = "a worker process failed (see the log)";
    }
    for (int j = 0; ok && j < jobs; ++j) {
        std::FILE* in = std::fopen(fileOf(j).c_str(), "r");
        if (!in || !ReadResults(in, stats, firstOfList)) {
            *error = "the results of worker " + std::to_string(j) + " cannot be read";
            ok = false;
        }
        if (in) std::fclose(in);
    }
    // Runs after failures too, so no files stay behind on that way out; the error code keeps a
    // failed removal from throwing.
    std::filesystem::remove_all(dir, ec);
    if (!ok) return {};
    // Fills the counts and shares that the balance checks and reports read.
    for (auto& level : stats)
        for (auto& b : level.bots) Summarize(b);
    return stats;
}

}  // namespace session::balance
