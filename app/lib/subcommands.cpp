/*
 * Picks a tool by the number and text of the command's words, copies the command-line values it
 * needs into that tool's options, and returns its exit code. The branches are tried in order and
 * each returns at once, so what reaches the end matched none of them and gives the usage text and
 * code 2.
 */
#include "app/lib/subcommands.h"

#include "app/lib/soak_run.h"
#include "data/data_show.h"
#include "decks/content_commands.h"
#include "session/level_item_lists_check.h"

#include <algorithm>
#include <ostream>

namespace app {

int RunSubcommand(const CommandLine& cl, const std::string& executable, std::ostream& out, std::ostream& err) {
    // The second word is passed on unchecked, so judging it is left to `RunContentCommand`.
    if (cl.subcommand.size() == 2 && cl.subcommand[0] == "content") {
        engine::EngineOptions options;
        options.executable = executable;
        options.dataDir = cl.dataDir;
        options.configFile = cl.configFile;
        return decks::RunContentCommand(cl.subcommand[1], options, out, err);
    }
    if (cl.subcommand.size() == 2 && cl.subcommand[0] == "data" && cl.subcommand[1] == "show") {
        engine::EngineOptions options;
        options.executable = executable;
        options.dataDir = cl.dataDir;
        options.configFile = cl.configFile;
        return data::RunDataShow(options, out, err);
    }
    if (cl.subcommand.size() == 2 && cl.subcommand[0] == "levels" && cl.subcommand[1] == "check") {
        session::LevelsCheckOptions options;
        options.executable = executable;
        options.play = cl.play;
        // Without a seed on the command line a fixed one is used, here and for `soak`, so repeated
        // runs start from the same seed.
        options.seed = cl.seed.value_or(1);
        options.jobs = cl.jobs;
        options.out = cl.out;
        options.raw = cl.raw;
        return session::RunLevelsCheck(options, out, err);
    }
    if (cl.subcommand.size() == 1 && cl.subcommand[0] == "soak") {
        // Zero or a negative number would make an empty range of games, so it is refused before
        // any folder is made.
        if (cl.games < 1) {
            err << "gemelas: soak needs --games N\n" << Usage();
            return 2;
        }
        SoakOptions options;
        options.executable = executable;
        options.games = cl.games;
        options.first = cl.first;
        options.seed = cl.seed.value_or(1);
        options.jobs = std::max(1, cl.jobs);
        options.dataDir = cl.dataDir;
        return RunSoak(options, out, err);
    }
    std::string joined;
    // A known word with the wrong number of words ends up here too: `soak now` is reported as
    // 'soak now', with a space before each word but the first.
    for (const auto& w : cl.subcommand) joined += (joined.empty() ? "" : " ") + w;
    err << "gemelas: unknown command '" << joined << "'\n" << Usage();
    return 2;
}

}  // namespace app
