/*
 * Plays a range of games through one `SoakPlayer` per share, either in this process or split over
 * worker processes, and turns the outcome into a report and an exit code. `PlayShare` writes its
 * results to a progress file rather than returning them, because memory changed in a worker never
 * reaches the parent. Once the shares have ended, `RunSoak` has `ReadProgress` add those files up
 * and combines the sums with the workers' exit statuses. The two sources complement each other:
 * the status tells how a worker ended, the file tells which game was open at that moment.
 */
#include "app/lib/soak_run.h"

#include "app/lib/soak_player.h"
#include "engine/core/log.h"
#include "engine/core/worker_processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Sums over the progress files of a run. A game counts only once its "E" line has been read whole,
// and `mismatched` counts games, not the single mismatches within them.
struct Totals {
    int games = 0, finished = 0, quit = 0, mismatched = 0, pauses = 0, backKeys = 0, restarts = 0, hints = 0;
    int videos = 0, rewards = 0, switches = 0;
    long long moves = 0;
};

// One worker's share of the games. Each game is announced in
// `progress` before it starts ("S index") and summed up after it ("E index finished quit
// pauses back-keys restarts hints videos rewards switches moves mismatches"), so that a worker that dies leaves the game it
// was playing behind. The report of a game that did not match goes to `err` at once.
int PlayShare(const SoakOptions& options, int worker, const std::filesystem::path& dataDir, std::FILE* progress,
              std::ostream& err) {
    std::string error;
    auto player = SoakPlayer::Create(options.executable, dataDir, options.seed, &error);
    if (!player) {
        err << "soak: cannot bring the game up: " << error << '\n';
        return 2;
    }
    // Consecutive games, so that a worker plays each level again after one round of them.
    const int jobs = std::max(1, options.jobs);
    // Integer division spreads the remainder, and one share ends where the next begins. With 10
    // games from game 5 and 3 jobs the shares are 5 to 7, 8 to 10 and 11 to 14, since 10/3 is 3,
    // 20/3 is 6 and 30/3 is 10.
    const int from = options.first + worker * options.games / jobs;
    const int to = options.first + (worker + 1) * options.games / jobs;
    for (int i = from; i < to; ++i) {
        std::fprintf(progress, "S %d\n", i);
        // Without this flush the announcement could still sit in the stdio buffer when a signal
        // kills the process, and the game being played would be lost.
        std::fflush(progress);
        SoakReport r;
        try {
            r = player->Play(i);
        } catch (const std::exception& e) {
            err << "soak: game " << i << " (" << player->GameAt(i).Describe() << ", seed " << options.seed
                << ") threw: " << e.what() << '\n';
            // The "S" line stays without its "E" line, so a parent reading this worker's file
            // finds the game still open. The rest of the share is not played.
            return 1;
        }
        // `ReadProgress` extracts these fields by position, so a field added or moved here must
        // change there in the same way.
        std::fprintf(progress, "E %d %d %d %d %d %d %d %d %d %d %d %zu\n", i, r.finished ? 1 : 0, r.quit ? 1 : 0, r.pauses,
                     r.backKeys, r.restarts, r.hints, r.videos, r.rewards, r.switches, r.moves, r.mismatches.size());
        std::fflush(progress);
        if (r.mismatches.empty()) continue;
        // The report is put together first and written in one go, which makes it less likely that
        // lines of workers reporting at the same time get mixed. A mismatch does not end the
        // share: its count is already in the "E" line and the loop goes on.
        std::ostringstream text;
        text << "soak: game " << r.index << " (" << r.what << ", seed " << options.seed << ") does not match:\n";
        for (const auto& m : r.mismatches) text << "  - " << m << '\n';
        text << "  last log lines of the game:\n";
        for (const auto& line : r.log) text << "    " << line << '\n';
        text << "  play it again: gemelas soak --games 1 --first " << r.index << " --seed " << options.seed << '\n';
        err << text.str() << std::flush;
    }
    // The player quits after its last game: the settings it left must be on disk.
    const auto closing = player->Close();
    // The "E" lines are all written by now, so what is found on closing is in none of them. The
    // return code alone carries it to `RunSoak`.
    if (closing.empty()) return 0;
    std::ostringstream text;
    text << "soak: quitting after game " << to - 1 << " (seed " << options.seed << ") does not match:\n";
    for (const auto& m : closing) text << "  - " << m << '\n';
    text << "  play it again: gemelas soak --games 1 --first " << to - 1 << " --seed " << options.seed << '\n';
    err << text.str() << std::flush;
    return 1;
}

// Adds up a worker's progress file; the game it announced last without summing it up is the
// one it was playing when it stopped (-1 when none).
int ReadProgress(const std::filesystem::path& file, Totals& totals) {
    // A file that is absent or cannot be opened gives no lines: nothing is added and the result is
    // -1.
    std::ifstream in(file);
    int open = -1;
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        char kind = 0;
        int index = 0;
        s >> kind >> index;
        if (kind == 'S') {
            open = index;
            continue;
        }
        int finished = 0, quit = 0, pauses = 0, backs = 0, restarts = 0, hints = 0, moves = 0, mismatches = 0;
        int videos = 0, rewards = 0, switches = 0;
        s >> finished >> quit >> pauses >> backs >> restarts >> hints >> videos >> rewards >> switches >> moves >> mismatches;
        // A line cut short by a dying worker, such as "E 7 1 0", fails at the fourth field. It is
        // skipped before anything is added, so game 7 stays open and is reported as never ended.
        if (!s) continue;
        // The index of the "E" line is not compared with the open one: a worker plays one game at
        // a time, so the line can only close the latest "S".
        open = -1;
        ++totals.games;
        totals.finished += finished;
        totals.quit += quit;
        totals.pauses += pauses;
        totals.backKeys += backs;
        totals.restarts += restarts;
        totals.hints += hints;
        totals.videos += videos;
        totals.rewards += rewards;
        totals.switches += switches;
        totals.moves += moves;
        if (mismatches > 0) ++totals.mismatched;
    }
    return open;
}

}  // namespace

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    // A steady clock keeps the elapsed time right even if the system time is changed during a long
    // run.
    const auto started = std::chrono::steady_clock::now();
    // The process id in the scratch folder's name keeps runs going on at the same time apart.
    const bool scratch = options.dataDir.empty();
    const std::filesystem::path root =
        scratch ? std::filesystem::temp_directory_path() / ("gemelas-soak-" + std::to_string(::getpid()))
                : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        err << "soak: cannot make the folder " << root.string() << ": " << ec.message() << '\n';
        return 2;
    }
    // The games log a lot; the report keeps each failed game's last lines instead.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const int jobs = std::max(1, std::min(options.jobs, std::max(1, options.games)));
    auto progressOf = [&](int j) { return root / ("progress-" + std::to_string(j) + ".txt"); };
    auto dataOf = [&](int j) { return jobs == 1 ? root / "data" : root / ("data-" + std::to_string(j)); };
    // `std::endl` also flushes. Text still buffered when the workers are forked could be printed
    // again by each of them.
    out << "soak: " << options.games << " games from game " << options.first << ", seed " << options.seed << ", "
        << jobs << (jobs == 1 ? " process" : " processes") << ", data in " << root.string() << std::endl;

    int failures = 0;
    std::vector<std::string> deaths;
    if (jobs == 1) {
        // Mode "w" empties a file left by an earlier run in the same data folder, whose games
        // would otherwise be added to this run's totals.
        std::FILE* progress = std::fopen(progressOf(0).c_str(), "w");
        if (!progress) {
            err << "soak: cannot write " << progressOf(0).string() << '\n';
            return 2;
        }
        const int code = PlayShare(options, 0, dataOf(0), progress, err);
        std::fclose(progress);
        if (code != 0) return code;
    } else {
        std::string forkError;
        // The body runs in the worker, where `err` is the worker's own copy of the stream; the
        // flush gets its text out before the process ends.
        const auto statuses = engine::RunWorkerProcesses(jobs, [&](int j) {
            std::FILE* progress = std::fopen(progressOf(j).c_str(), "w");
            const int code = progress ? PlayShare(options, j, dataOf(j), progress, err) : 2;
            if (progress) std::fclose(progress);
            err.flush();
            return code;
        }, &forkError);
        if (!forkError.empty()) {
            err << "soak: cannot start a worker process: " << forkError << '\n';
            return 2;
        }
        for (int j = 0; j < jobs; ++j) {
            const int status = statuses[static_cast<std::size_t>(j)];
            // These are raw wait statuses, not exit codes, so they have to be read through the
            // `W...` macros: `WEXITSTATUS` means something only after a normal exit, `WTERMSIG`
            // only after a signal.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
            std::ostringstream why;
            if (WIFSIGNALED(status))
                why << "was killed by signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
            else
                why << "stopped with exit code " << WEXITSTATUS(status);
            deaths.push_back("worker " + std::to_string(j) + " " + why.str());
        }
    }
    Totals totals;
    for (int j = 0; j < jobs; ++j) {
        const int open = ReadProgress(progressOf(j), totals);
        if (open >= 0) {
            ++failures;
            err << "soak: game " << open << " never ended: the worker playing it died (see its report above); play "
                << "it again: gemelas soak --games 1 --first " << open << " --seed " << options.seed << '\n';
        }
    }
    for (const auto& d : deaths) err << "soak: " << d << '\n';
    // One cause can count twice: a worker killed in mid-game adds its open game and its death, so
    // with one mismatch elsewhere the sum is 3. Only whether it is zero matters.
    failures += totals.mismatched + static_cast<int>(deaths.size());

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "soak: " << totals.games << " games played (" << totals.finished << " to the end, "
        << totals.quit << " left for the menu) in " << static_cast<int>(seconds) << " s: "
        << totals.moves << " moves, " << totals.pauses << " pauses, " << totals.backKeys << " back keys, "
        << totals.restarts << " restarts, " << totals.hints << " hints, " << totals.videos << " hint videos ("
        << totals.rewards << " watched to the reward), " << totals.switches << " switch taps; " << totals.mismatched
        << " did not match, " << deaths.size() << " workers died" << std::endl;
    // The game count is checked too, because a game that was never announced leaves no other trace
    // in `failures`.
    if (failures == 0 && totals.games == options.games) {
        // Only a scratch folder is removed; one named by the caller stays even after success. An
        // error while removing goes into `ec` and does not change the result.
        if (scratch) std::filesystem::remove_all(root, ec);
        return 0;
    }
    err << "soak: FAILED; the data folders are kept in " << root.string() << '\n';
    return 1;
}

}  // namespace app
