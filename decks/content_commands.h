#pragma once
#include "engine/core/engine.h"

#include <iosfwd>
#include <string>

namespace decks {

/// `gemelas content status`: one line `KEY STATE` per deck on `out`, in catalogue order, each
/// state after a download-size check (no download). `gemelas content sync`: one download pass.
/// Log lines go to the platform log (standard error). Returns the exit code: 0, or 2 when the
/// verb is unknown or the engine cannot start.
int RunContentCommand(const std::string& verb, engine::EngineOptions options, std::ostream& out, std::ostream& err);

}  // namespace decks
