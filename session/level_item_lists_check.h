#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace engine {
class Resources;
}

namespace session {

/// What `gemelas levels check` does beyond the authoring checks.
struct LevelsCheckOptions {
    int play = 0;                 ///< games per bot and level; 0: no bots
    std::uint64_t seed = 1;       ///< the same seed gives the same report
    int jobs = 0;                 ///< worker processes; 0: one per usable core
    std::filesystem::path out;    ///< folder of the report files; empty: "levels-report"
    std::filesystem::path raw;    ///< every game as JSON, when set
    std::filesystem::path executable;  ///< finds the packed resources for the bots' engine
};

/// `gemelas levels check`: reads both level lists from the packed resources and prints every
/// authoring violation with list, entry number and field, and star thresholds out of order.
/// With `play` > 0 bots play every entry of both lists (see session/balance/) and the report
/// goes to `out` as "levels-report.txt", "levels-report.json" and "levels-curve.png"; then a
/// level that cannot be finished, a perfect bot short of three stars, or a difficulty curve
/// that goes backwards is a violation too. 0 when there is none, 1 otherwise, 2 when the bots
/// cannot run.
int RunLevelsCheck(const engine::Resources& resources, const LevelsCheckOptions& options, std::ostream& out,
                   std::ostream& err);
int RunLevelsCheck(const engine::Resources& resources, std::ostream& out, std::ostream& err);
int RunLevelsCheck(const LevelsCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session
