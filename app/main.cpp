#include "app/lib/command_line.h"
#include "app/lib/game_app.h"
#include "app/lib/subcommands.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The packed resources are found beside the executable, so a game started through PATH
// (argv[0] "gemelas") needs its real location, not the working folder.
std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = app::ParseCommandLine(args, &error);
    if (!cl) {
        std::cerr << "gemelas: " << error << "\n" << app::Usage();
        return 2;
    }
    if (cl->help) {
        std::cout << app::Usage();
        return 0;
    }
    const std::string executable = ExecutablePath(argv[0]);
    if (!cl->subcommand.empty()) return app::RunSubcommand(*cl, executable, std::cout, std::cerr);
    return app::RunGame(*cl, executable, std::cout, std::cerr);
}
