#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// `gemelas [SUBCOMMAND...] [--headless] [--data-dir DIR] [--config FILE] [--seed N]
///          [--screen NAME [--param KEY=VALUE]...] [--script FILE]`
struct CommandLine {
    std::vector<std::string> subcommand;  ///< e.g. {"data", "show"}; empty for the game itself
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::string configFile;
    std::optional<std::uint64_t> seed;
    std::string screen;
    std::vector<std::pair<std::string, std::string>> params;
    std::string script;
    // levels check
    int play = 0;            ///< --play [N]: games per bot and level
    int jobs = 0;            ///< --jobs N: worker processes
    std::string out;         ///< --out DIR: report folder
    std::string raw;         ///< --raw FILE: every game as JSON
    // soak
    int games = 0;           ///< --games N
    int first = 0;           ///< --first N: index of the first game
};

/// Games per bot and level of `levels check --play` without a number.
inline constexpr int kDefaultPlay = 200;

/// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
const char* Usage();

}  // namespace app
