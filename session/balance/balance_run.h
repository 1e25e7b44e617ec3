#pragma once
#include "session/balance/bot_game.h"
#include "session/level_item.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace session::balance {

/// Spread of one figure over a level's games.
struct Distribution {
    double min = 0, p10 = 0, p50 = 0, p90 = 0, max = 0, mean = 0;
};
Distribution Describe(std::vector<double> values);

/// One bot on one level: its games and what they add up to.
struct BotLevelStats {
    std::string bot;
    std::vector<GameResult> games;
    int finished = 0;
    Distribution movimientos, segundos, puntajeFinal;
    /// Share of the games that reached at least 1, 2 and 3 stars (index 1 to 3; 0 unused).
    std::array<double, 4> atLeast{};
    std::string firstError;  ///< why a game was not finished, when one was not
};

/// One level (or quick-game board) of a list, with each bot's figures.
struct LevelStats {
    std::string list;
    int number = 0;  ///< from 1
    LevelItem item;
    std::vector<BotLevelStats> bots;  ///< in the order of `BotProfiles()`
};

struct BalanceOptions {
    int games = 200;          ///< per bot and level
    std::uint64_t seed = 1;   ///< the same seed gives the same report
    int jobs = 0;             ///< worker processes; 0: one per usable core
};

/// A list to play: its resource name and its entries.
struct ListToPlay {
    std::string name;
    std::vector<LevelItem> levels;
};

/// Plays every level of every list with every bot, `options.games` games each, spread over
/// worker processes (each with its own headless engine). Results do not depend on the number
/// of workers. Empty with `error` set when a worker cannot start.
std::vector<LevelStats> PlayLevels(const std::vector<ListToPlay>& lists, const BalanceOptions& options,
                                   const std::filesystem::path& executable, std::string* error);

/// The seed of one game.
std::uint64_t GameSeed(std::uint64_t seed, std::size_t list, int level, std::size_t bot, int game);

/// Fills the figures of `stats` from its games.
void Summarize(BotLevelStats& stats);

/// The cores this process may run on.
int UsableCores();

}  // namespace session::balance
