#pragma once
#include "app/lib/command_line.h"

#include <iosfwd>

namespace app {

/// Runs the game (or a headless script) as the command line asks; returns the exit code.
int RunGame(const CommandLine& commandLine, const std::string& executable, std::ostream& out, std::ostream& err);

}  // namespace app
