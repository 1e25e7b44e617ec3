// A save process killed at each system call of its saves: the opens, writes, flushes and
// renames of each of the four files, and the flushes of their folders. Wherever it dies, each
// file reads back whole, holding the old save or, once its rename ran, the new one; nothing
// else is left but temporary files the next start knows as its own.
#include "engine/store/atomic_file.h"
#include "tests/data/saved_folder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TempDir;

constexpr const char* kStrace = "/usr/bin/strace";
constexpr const char* kCalls = "openat,write,fsync,rename";

// Starts `argv` with its output to `log` (posix_spawn: safe beside the test's threads).
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log) {
    // The leak check cannot run under a tracer.
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) == 0) asan = std::string(*e) + ":detect_leaks=0";
        else env.emplace_back(*e);
    }
    env.push_back(asan);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = -1;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return status;
}

struct Call {
    std::string name;  // "openat", "write", ...
    int nth = 0;       // 1 for the first call of that name in the process
    std::string text;  // the call without its result, the folder and temporary names made plain
    bool inFolder = false;
};

// The calls of a strace log (-y: descriptors shown with their paths).
std::vector<Call> ParseTrace(const std::filesystem::path& log, const std::string& folder) {
    std::vector<Call> calls;
    std::map<std::string, int> seen;
    std::istringstream lines(testing_support::ReadFile(log));
    const std::regex temp(R"(\.tmp-[A-Za-z0-9]{6})");
    for (std::string line; std::getline(lines, line);) {
        const auto paren = line.find('(');
        if (paren == std::string::npos || line.rfind("+++", 0) == 0 || line.rfind("---", 0) == 0) continue;
        Call call;
        call.name = line.substr(0, paren);
        call.nth = ++seen[call.name];
        const std::string args = line.substr(paren, line.rfind(" = ") == std::string::npos ? std::string::npos
                                                                                             : line.rfind(" = ") - paren);
        // Descriptor calls name the folder in the descriptor's path, the others in a path argument.
        const bool onDescriptor = call.name == "write" || call.name == "fsync";
        call.inFolder = onDescriptor ? std::regex_search(args, std::regex("^\\(\\d+<" + folder + "[/>]"))
                                     : args.find('"' + folder) != std::string::npos;
        std::string plain = std::regex_replace(args, temp, ".tmp-XXXXXX");
        for (std::size_t at; (at = plain.find(folder)) != std::string::npos;) plain.replace(at, folder.size(), "DIR");
        call.text = call.name + plain;
        calls.push_back(std::move(call));
    }
    return calls;
}

// Each file of the folder, as a path relative to it.
std::vector<std::string> FilesUnder(const std::filesystem::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.push_back(std::filesystem::relative(e.path(), dir).string());
    return files;
}

TEST(KillAtEachSystemCall, EveryFileHoldsTheOldSaveOrTheNew) {
    if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed (tools/packages.txt lists it)";
    TempDir root;
    const auto base = root / "base";
    data_test::SaveEachFileOnce(base, 1);
    // Every run on a folder of the same name length, so the calls are the same in each.
    auto folder = [&](std::size_t k) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%04zu", k);
        return root / name;
    };
    auto runFolder = [&](std::size_t k) {
        std::filesystem::copy(base, folder(k), std::filesystem::copy_options::recursive);
        return folder(k);
    };
    auto strace = [&](const std::filesystem::path& dir, const std::string& inject) {
        std::vector<std::string> argv{kStrace, "-o", dir.string() + ".trace", "-y", "-e", std::string("trace=") + kCalls};
        if (!inject.empty()) argv.insert(argv.end(), {"-e", "inject=" + inject});
        argv.insert(argv.end(), {GEMELAS_SAVE_ONCE, dir.string(), "2"});
        return Spawn(argv, dir.string() + ".out");
    };

    const auto counted = runFolder(0);
    const int status = WaitFor(strace(counted, ""));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string out = testing_support::ReadFile(counted.string() + ".out");
        for (const char* refusal : {"ptrace", "PTRACE", "Operation not permitted"})
            if (out.find(refusal) != std::string::npos) GTEST_SKIP() << "strace cannot trace here: " << out;
        FAIL() << "the save process under strace ended with status " << status << ": " << out;
    }
    std::vector<Call> targets;
    for (const auto& call : ParseTrace(counted.string() + ".trace", counted.string()))
        if (call.inFolder) targets.push_back(call);
    ASSERT_GE(targets.size(), 20u) << "the trace missed the saves";

    const std::map<std::string, std::string> fileOf{{"gamedata", "gamedata.dat"},
                                                    {"settings", "settings.bin"},
                                                    {"preferences", "preferences.json"},
                                                    {"index", "content/index.json"}};
    const std::vector<std::string> kept{"gamedata.dat",       "settings.bin",
                                        "preferences.json",   "content/index.json",
                                        "content/c_animales/f1.png", "content/c_animales/f2.png"};
    std::map<std::string, int> kills;
    int tempsLeft = 0;
    // A few killed processes at a time: most of their time goes to stops under the tracer.
    std::vector<pid_t> running(targets.size(), -1);
    constexpr std::size_t kAtOnce = 4;
    auto start = [&](std::size_t k) {
        const Call& target = targets[k];
        running[k] = strace(runFolder(k + 1),
                            target.name + ":signal=SIGKILL:when=" + std::to_string(target.nth));
    };
    for (std::size_t k = 0; k < std::min(kAtOnce, targets.size()); ++k) start(k);
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Call& target = targets[k];
        SCOPED_TRACE(target.text + " (" + target.name + " #" + std::to_string(target.nth) + ")");
        const auto dir = folder(k + 1);
        const int killed = WaitFor(running[k]);
        if (k + kAtOnce < targets.size()) start(k + kAtOnce);
        ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "status " << killed;
        const auto calls = ParseTrace(dir.string() + ".trace", dir.string());
        ASSERT_FALSE(calls.empty());
        ASSERT_EQ(calls.back().text, target.text) << "killed at another call";
        ++kills[target.name];

        std::vector<std::string> damage;
        const auto found = data_test::ReadBack(dir, damage);
        EXPECT_TRUE(damage.empty()) << testing::PrintToString(damage);
        for (const auto& [file, path] : fileOf) {
            // The new save is in place exactly when its rename ran before the kill.
            bool renamed = false;
            for (std::size_t i = 0; i + 1 < calls.size(); ++i)
                renamed |= calls[i].name == "rename" && calls[i].text.find(", \"DIR/" + path + "\")") != std::string::npos;
            EXPECT_EQ(found.at(file), renamed ? 2 : 1) << file;
        }
        for (const auto& file : FilesUnder(dir)) {
            if (std::find(kept.begin(), kept.end(), file) != kept.end()) continue;
            const auto path = std::filesystem::path(file);
            const bool ours = std::any_of(kept.begin(), kept.end(), [&](const std::string& keptFile) {
                return std::filesystem::path(keptFile).parent_path() == path.parent_path() &&
                       engine::IsTempFileOf(path.filename().string(), std::filesystem::path(keptFile).filename().string());
            });
            EXPECT_TRUE(ours) << "left behind: " << file;
            tempsLeft += ours;
        }
    }
    std::string summary;
    for (const auto& [name, n] : kills) summary += " " + name + " " + std::to_string(n);
    std::printf("kill-at-syscall: %zu kills (%s ), %d temporary files left\n", targets.size(), summary.c_str() + 1,
                tempsLeft);
}

}  // namespace
