#include "app/lib/command_line.h"
#include "app/lib/game_app.h"
#include "app/lib/subcommands.h"

#include <iostream>
#include <string>
#include <vector>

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
    if (!cl->subcommand.empty()) return app::RunSubcommand(*cl, argv[0], std::cout, std::cerr);
    return app::RunGame(*cl, argv[0], std::cout, std::cerr);
}
