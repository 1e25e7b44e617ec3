#pragma once
#include "session/balance/balance_run.h"

#include <filesystem>
#include <string>
#include <vector>

namespace session::balance {

/// Draws the difficulty curve of `list` with the game's renderer on a headless screen and
/// writes it as a PNG: per level the share of games with three stars of each bot, the good
/// bot's two-star share and the forgetful bot's one-star share, over the level number.
/// False with `error` set when no engine can start or the file cannot be written.
bool DrawCurveChart(const std::vector<LevelStats>& levels, const std::string& list, const std::filesystem::path& file,
                    const std::filesystem::path& executable, std::string* error);

}  // namespace session::balance
