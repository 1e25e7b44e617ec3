#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace app {

struct SoakOptions {
    std::filesystem::path executable;
    int games = 0;
    std::uint64_t seed = 1;
    int first = 0;  ///< index of the first game (to play one game of a run again)
    int jobs = 1;   ///< worker processes, each with an engine and a data folder of its own
    std::filesystem::path dataDir;  ///< empty: a scratch folder, removed when every game matched
};

/// `gemelas soak`: plays games `first` to `first + games - 1` (see `SoakPlayer`) and reports
/// every game whose recorded result does not match the game played, and every worker that
/// died, with the game it was playing. 0 when all matched, 1 on a mismatch or a crash, 2 when
/// the game could not be brought up.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
