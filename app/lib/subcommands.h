#pragma once
#include "app/lib/command_line.h"

#include <iosfwd>

namespace app {

/// Tools for testers and authors: `data show`, `content status|sync`, `levels check`.
int RunSubcommand(const CommandLine& commandLine, const std::string& executable, std::ostream& out, std::ostream& err);

}  // namespace app
