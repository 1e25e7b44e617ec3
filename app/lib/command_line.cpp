/*
 * Turns the argument list into a CommandLine in one left-to-right pass. Leading words without a
 * dash become the subcommand; after that each flag is matched by name and takes its value from the
 * next argument by moving a shared index. The first bad argument ends the pass with nullopt and a
 * message in *error. Whether a flag suits the subcommand is not checked here; the one rule between
 * flags is that --param needs --screen.
 */
#include "app/lib/command_line.h"

#include <charconv>

namespace app {
namespace {

// The end pointer must reach the end of the text, because from_chars stops quietly at the first
// character it cannot use: "12x" parses as 12 but leaves the x, so it is refused. Empty text, "0",
// "-3" and numbers too big for an int give nullopt as well.
std::optional<int> PositiveInt(const std::string& text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

const char* Usage() {
    return "usage: gemelas [--headless] [--data-dir DIR] [--config FILE] [--seed N]\n"
           "               [--screen NAME [--param KEY=VALUE]...] [--script FILE]\n"
           "       gemelas data show [--data-dir DIR] [--config FILE]\n"
           "       gemelas content status|sync [--data-dir DIR] [--config FILE]\n"
           "       gemelas levels check [--play [N]] [--seed N] [--jobs N] [--out DIR] [--raw FILE]\n"
           "       gemelas soak --games N [--seed N] [--first N] [--jobs N] [--data-dir DIR]\n"
           "\n"
           "Scripts: one command per line (# starts a comment): frames N, wait SECONDS,\n"
           "until-screen NAME [TIMEOUT], tap PATH, tap-at X Y, back, expect PATH,\n"
           "expect-hidden PATH, expect-text PATH TEXT, dump FILE, screenshot FILE.\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    CommandLine cl;
    std::size_t i = 0;
    while (i < args.size() && !args[i].empty() && args[i][0] != '-') cl.subcommand.push_back(args[i++]);
    // Moves the shared index onto the value, and the loop's own ++i then steps past it. The next
    // argument is taken whatever it looks like, so a value may begin with a dash.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--data-dir") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--config") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.configFile = *v;
        } else if (a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            // For an unsigned target from_chars accepts no minus sign, so "-1" is refused while 0
            // is a valid seed.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || end != v->data() + v->size()) {
                *error = "--seed needs a non-negative integer, got '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--screen") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.screen = *v;
        } else if (a == "--param") {
            auto v = value(a);
            if (!v) return std::nullopt;
            const auto eq = v->find('=');
            // The first '=' splits the pair: "a=b=c" gives key "a" and value "b=c", and "a=" gives
            // an empty value. Only an empty key is refused.
            if (eq == std::string::npos || eq == 0) {
                *error = "--param needs KEY=VALUE, got '" + *v + "'";
                return std::nullopt;
            }
            cl.params.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (a == "--play") {
            cl.play = kDefaultPlay;
            // The number is optional, so the next argument is taken only if it does not start with
            // a dash: "--play --jobs 4" keeps 200 games, "--play 50" sets 50. A word that follows
            // is taken as the number and refused if it is not one.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
                auto n = PositiveInt(args[++i]);
                if (!n) {
                    *error = "--play needs a number of games from 1, got '" + args[i] + "'";
                    return std::nullopt;
                }
                cl.play = *n;
            }
        } else if (a == "--jobs") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto n = PositiveInt(*v);
            if (!n) {
                *error = "--jobs needs a number of processes from 1, got '" + *v + "'";
                return std::nullopt;
            }
            cl.jobs = *n;
        } else if (a == "--games" || a == "--first") {
            auto v = value(a);
            if (!v) return std::nullopt;
            const bool games = a == "--games";
            // PositiveInt refuses zero, but game indexes start there, so the exact text "0" is let
            // through for --first alone.
            auto n = games ? PositiveInt(*v) : (*v == "0" ? std::optional<int>(0) : PositiveInt(*v));
            if (!n) {
                *error = a + (games ? " needs a number of games from 1" : " needs a game number from 0") + ", got '" +
                         *v + "'";
                return std::nullopt;
            }
            (games ? cl.games : cl.first) = *n;
        } else if (a == "--out") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.out = *v;
        } else if (a == "--raw") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.raw = *v;
        } else if (a == "--script") {
            auto v = value(a);
            if (!v) return std::nullopt;
            cl.script = *v;
        } else {
            *error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that --param may stand before --screen.
    if (!cl.params.empty() && cl.screen.empty()) {
        *error = "--param needs --screen";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app
