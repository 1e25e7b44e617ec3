#include "app/lib/subcommands.h"

#include <ostream>

namespace app {

int RunSubcommand(const CommandLine& cl, const std::string& /*executable*/, std::ostream& /*out*/, std::ostream& err) {
    std::string joined;
    for (const auto& w : cl.subcommand) joined += (joined.empty() ? "" : " ") + w;
    err << "gemelas: unknown command '" << joined << "'\n" << Usage();
    return 2;
}

}  // namespace app
