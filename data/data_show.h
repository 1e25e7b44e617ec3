#pragma once
#include "engine/core/engine.h"

#include <iosfwd>
#include <nlohmann/json.hpp>

namespace data {

/// The player's data as `gemelas data show` prints it: "settings" (the five settings members),
/// "progress" (the progress record as gamedata.dat holds it) and "preferences" (every key with
/// its value or default). Needs the records loaded.
nlohmann::ordered_json PlayerDataReport(const engine::Preferences& preferences);

/// Does what the start-up does before the main menu needs the data — starts the analytics
/// service and waits for it (at most 15 s of game time), creates the player-data manager and
/// waits for its load — then prints the report on `out`.
void ShowPlayerData(engine::Engine& eng, std::ostream& out);

/// `gemelas data show`: a read-only engine on the headless backend with `options`, then
/// ShowPlayerData. Read-only: what a start would load is decoded (a legacy file converted)
/// in memory and printed; no file is written, moved or converted, no ticket refilled.
/// Returns the exit code.
int RunDataShow(const engine::EngineOptions& options, std::ostream& out, std::ostream& err);

}  // namespace data
