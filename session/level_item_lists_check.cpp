/*
 * Checks both level lists from the packed resources and, when asked, lets bots play them and
 * writes a balance report. Each list passes through ParseLevelList and the star threshold check,
 * and its entries are copied for the bots. Play starts only if neither list had a violation. The
 * exit code separates findings (1) from a run that could not play or write its files (2).
 */
#include "session/level_item_lists_check.h"

#include "engine/store/atomic_file.h"
#include "engine/store/resources.h"
#include "session/balance/balance_report.h"
#include "session/balance/balance_run.h"
#include "session/balance/curve_chart.h"
#include "session/level_item_list.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace session {

int RunLevelsCheck(const engine::Resources& resources, const LevelsCheckOptions& options, std::ostream& out,
                   std::ostream& err) {
    int violations = 0;
    std::vector<balance::ListToPlay> lists;
    for (const char* name : {kLevelListPath, kJuegoRapidoListPath}) {
        LoadedLevelList loaded;
        if (auto text = resources.ReadText(std::string(name) + ".json")) {
            loaded = ParseLevelList(*text, name);
        } else {
            loaded.problems.push_back({name, 0, "", "not found among the packed resources"});
        }
        // Runs over the entries that were read, including those with problems already, and numbers
        // them from 1 to match the other messages.
        for (std::size_t i = 0; i < loaded.list.levelList.size(); ++i)
            for (auto& p : balance::CheckThresholds(loaded.list.levelList[i], name, static_cast<int>(i) + 1))
                loaded.problems.push_back(std::move(p));
        for (const auto& p : loaded.problems) err << p.ToString() << '\n';
        violations += static_cast<int>(loaded.problems.size());
        out << name << ": " << loaded.list.levelList.size() << " entries, "
            << (loaded.ok() ? std::string("ok") : std::to_string(loaded.problems.size()) + " violations") << '\n';
        lists.push_back({name, loaded.list.levelList});
    }
    if (options.play <= 0) return violations == 0 ? 0 : 1;
    if (violations > 0) {
        err << "levels check: the bots play only lists without authoring violations\n";
        return 1;
    }

    balance::BalanceOptions play;
    play.games = options.play;
    play.seed = options.seed;
    play.jobs = options.jobs;
    std::string error;
    const auto levels = balance::PlayLevels(lists, play, options.executable, &error);
    // An empty result means the bots could not run, with the reason in error; it is not a pass.
    if (levels.empty()) {
        err << "levels check: the bots cannot play: " << error << '\n';
        return 2;
    }
    const auto problems = balance::CheckBalance(levels, balance::BalanceRules{}, play.games);
    const auto goals = balance::MeasureGoals(levels, kLevelListPath);
    const std::string text = balance::TextReport(levels, play, problems, goals);
    out << text;
    for (const auto& p : problems) err << p.ToString() << '\n';

    const std::filesystem::path dir = options.out.empty() ? std::filesystem::path("levels-report") : options.out;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto write = [&](const std::filesystem::path& file, const std::string& content) {
        // WriteFileAtomically returns a message on failure and nothing on success, so a set value
        // is the bad case.
        if (auto e = engine::WriteFileAtomically(file, content, false)) {
            err << "levels check: cannot write " << file.string() << ": " << *e << '\n';
            return false;
        }
        return true;
    };
    bool written = write(dir / "levels-report.txt", text) &&
                   write(dir / "levels-report.json", balance::JsonReport(levels, play, problems, goals).dump(2));
    // The write stands before && so that the raw games are tried even after a report file failed.
    // The pair above does the opposite: the JSON report is skipped once the text report fails.
    if (!options.raw.empty()) written = write(options.raw, balance::RawGames(levels).dump()) && written;
    if (!balance::DrawCurveChart(levels, kLevelListPath, dir / "levels-curve.png", options.executable, &error)) {
        err << "levels check: cannot draw the curve: " << error << '\n';
        written = false;
    }
    out << "report: " << (dir / "levels-report.txt").string() << ", " << (dir / "levels-report.json").string()
        << ", " << (dir / "levels-curve.png").string() << '\n';
    // Failed output wins over the balance result, so a caller that gets 0 or 1 after a bot run
    // knows that the report files were written.
    if (!written) return 2;
    return problems.empty() ? 0 : 1;
}

// Default options have play 0, so this form checks the lists without bots and returns 0 or 1.
int RunLevelsCheck(const engine::Resources& resources, std::ostream& out, std::ostream& err) {
    return RunLevelsCheck(resources, LevelsCheckOptions{}, out, err);
}

int RunLevelsCheck(const LevelsCheckOptions& options, std::ostream& out, std::ostream& err) {
    return RunLevelsCheck(engine::Resources::Default(options.executable), options, out, err);
}

}  // namespace session
