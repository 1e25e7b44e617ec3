// The data folder after the game is killed in the middle of its saves, on a full disk, and in
// a folder it cannot write or even read: every file it finds is whole and holds the last save
// that returned (or the one being made), never less.
#include "data/progress_json.h"
#include "data/save_game_manager.h"
#include "data/settings_file.h"
#include "engine/core/engine.h"
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "platform/content/content_cache.h"
#include "platform/content/sha256.h"
#include "tests/data/saved_folder.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <map>
#include <optional>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::TempDir;

using data_test::CachedFile;
using data_test::ReadBack;
constexpr const char* kDeck = data_test::kSavedDeck;

// The child: saves the four files in turn with the numbers first, first + 1, ... and writes
// "<file> <number>" to `out` after each save returned. It never stops by itself.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, long first, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const data::SaveGameManager manager(dir, [] { return 5; });
    engine::Preferences prefs(dir / "preferences.json");
    content::ContentCache cache(dir / "content");
    auto report = [out](const char* file, long n) {
        const std::string line = std::string(file) + " " + std::to_string(n) + "\n";
        if (::write(out, line.data(), line.size()) < 0) _exit(3);
    };
    for (long n = first;; ++n) {
        data::DatosAGuardar datos;
        datos.cantJugadasTot = static_cast<std::int32_t>(n);
        if (manager.SaveGameData(datos)) report("gamedata", n);
        data::DatosConfig config;
        config.idioma = std::to_string(n);
        if (!data::SaveSettingsFile(manager.rutaSettings().string(), config)) report("settings", n);
        prefs.SetInt("partidas", static_cast<int>(n));
        if (prefs.Save()) report("preferences", n);
        if (!cache.Store(kDeck, CachedFile(n), std::to_string(n))) {
            cache.SaveIndex();
            report("index", n);
        }
    }
}

TEST(KillDuringSave, EveryFileHoldsTheLastSaveThatReturned) {
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::map<std::string, long> previous;  // what the last round left
    int kills = 0;
    long savesReturned = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        const long first = (round + 1) * 1'000'000L;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(dir.path(), first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Anywhere from before the first save to a few dozen saves in.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
        ++kills;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeEnds[0]);
        std::map<std::string, long> reported;
        std::istringstream lines(text);
        for (std::string file; lines >> file; ++savesReturned) lines >> reported[file];

        std::vector<std::string> damage;
        const auto found = ReadBack(dir.path(), damage);
        EXPECT_TRUE(damage.empty()) << "round " << round << ": " << testing::PrintToString(damage);
        for (const auto& [file, value] : found) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + file);
            if (reported.count(file)) {
                // The last save that returned, or the next one if it was done but not yet told.
                EXPECT_TRUE(value == reported[file] || value == reported[file] + 1) << value << " after " << reported[file];
            } else {
                const long before = previous.count(file) ? previous[file] : -1;
                EXPECT_TRUE(value == before || value == first) << value << " where " << before << " was";
            }
        }
        previous = found;
    }
    std::printf("kill-during-save: %d kills, %ld saves returned before them\n", kills, savesReturned);
}

// Runs `body` in a child process and gives what it said ("" when every check held); the
// child's first words are "skip: ..." when it cannot set up its fault here.
std::string InChild(const std::function<void(const std::function<void(const std::string&)>&)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(pipeEnds[0]);
        body([&](const std::string& line) { (void)!::write(pipeEnds[1], line.data(), line.size()); });
        _exit(0);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (child ended with status " + std::to_string(status) + ")";
    return said;
}

// Bytes and times of every file under `dir`.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().string()] = testing_support::ReadFile(entry.path()) + "@" +
                                           std::to_string(entry.last_write_time().time_since_epoch().count());
    return files;
}

TEST(ReadOnlyDataFolder, SavesFailAndNothingIsLost) {
    TempDir dir;
    data::DatosAGuardar datos;
    datos.cantJugadasTot = 42;
    const data::SaveGameManager manager(dir.path(), [] { return 5; });
    ASSERT_TRUE(manager.SaveGameData(datos));
    ASSERT_FALSE(data::SaveSettingsFile(manager.rutaSettings().string(), data::DatosConfig{true, false, true, "en", true}));
    {
        engine::Preferences prefs(dir / "preferences.json");
        prefs.SetInt("partidas", 42);
        ASSERT_TRUE(prefs.Save());
    }
    const auto before = Snapshot(dir.path());

    // The child mounts the folder read-only in a mount namespace of its own, so nothing
    // outside it sees the mount; tests run as root, whom file modes do not stop.
    const std::string said = InChild([&](const auto& say) {
        const char* where = dir.path().c_str();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(where, where, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, where, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            return say(std::string("skip: cannot mount a read-only folder here: ") + std::strerror(errno));
        }
        const auto loaded = manager.LoadGameDataReport();
        if (!loaded.datos || loaded.datos->cantJugadasTot != 42) say("progress not read back;");
        datos.cantJugadasTot = 43;
        if (manager.SaveGameData(datos)) say("progress save reported success;");
        if (!data::SaveSettingsFile(manager.rutaSettings().string(), {})) say("settings save reported success;");
        bool unreadable = false;
        if (data::LoadSettingsFile(manager.rutaSettings().string(), &unreadable).idioma != "en" || unreadable)
            say("settings not read back;");
        engine::Preferences prefs(dir / "preferences.json");
        if (prefs.GetInt("partidas") != 42) say("preferences not read back;");
        prefs.SetInt("partidas", 43);
        if (prefs.Save()) say("preferences save reported success;");
    });
    if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Saves of each file holding `n`; says which reported success.
void SaveAllExpectingFailure(const std::filesystem::path& dir, long n, const std::function<void(const std::string&)>& say) {
    const data::SaveGameManager manager(dir, [] { return 5; });
    data::DatosAGuardar datos;
    datos.cantJugadasTot = static_cast<std::int32_t>(n);
    if (manager.SaveGameData(datos)) say("progress save reported success;");
    data::DatosConfig config;
    config.idioma = std::to_string(n);
    if (!data::SaveSettingsFile(manager.rutaSettings().string(), config)) say("settings save reported success;");
    engine::Preferences prefs(dir / "preferences.json");
    prefs.SetInt("partidas", static_cast<int>(n));
    if (prefs.Save()) say("preferences save reported success;");
    content::ContentCache cache(dir / "content");
    if (!cache.Store(kDeck, CachedFile(n), std::to_string(n))) say("content file stored;");
}

// Says what of the four files does not hold `n`, or is not whole.
void ExpectEachFileHolds(const std::filesystem::path& dir, long n, const std::function<void(const std::string&)>& say) {
    std::vector<std::string> damage;
    for (const auto& [file, value] : ReadBack(dir, damage))
        if (value != n) say(file + " holds " + std::to_string(value) + ";");
    for (const auto& d : damage) say(d + ";");
}

// A disk with no room left: a tmpfs filled to its last page where mounting is allowed, else
// a file-size limit of one byte (EFBIG rather than ENOSPC, the same for the writer).
TEST(FullDisk, SavesFailAndNothingIsLost) {
    TempDir dir;
    const std::string said = InChild([&](const auto& say) {
        const char* where = dir.path().c_str();
        const bool tmpfs = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                           ::mount("tmpfs", where, "tmpfs", 0, "size=256k") == 0;
        data_test::SaveEachFileOnce(dir.path(), 1);
        std::optional<testing_support::FileSizeLimit> limit;
        if (tmpfs) {
            const int filler = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const std::string block(4096, 'f');
            while (::write(filler, block.data(), block.size()) > 0) {}
            while (::write(filler, "f", 1) > 0) {}
            if (errno != ENOSPC) say(std::string("filling the tmpfs ended with ") + std::strerror(errno) + ";");
            ::close(filler);
        } else {
            limit.emplace(1);
        }
        const auto before = Snapshot(dir.path());
        SaveAllExpectingFailure(dir.path(), 2, say);
        ExpectEachFileHolds(dir.path(), 1, say);
        if (Snapshot(dir.path()) != before) say("the folder changed;");
        // Room again: the next saves go through.
        limit.reset();
        std::filesystem::remove(dir / "filler");
        data_test::SaveEachFileOnce(dir.path(), 3);
        ExpectEachFileHolds(dir.path(), 3, say);
        std::printf("full-disk: %s\n", tmpfs ? "a full tmpfs (ENOSPC)" : "a file-size limit (EFBIG); no tmpfs here");
        std::fflush(stdout);
    });
    EXPECT_EQ(said, "");
}

// Takes away what lets root read and write through file modes.
bool DropFileAccessOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::syscall(SYS_capget, &header, caps) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) caps[cap / 32].effective &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, caps) == 0;
}

// A data folder the game may not even look into (mode 000): the game does not start on it,
// a read-only start sees files it cannot read (never a first run), no save goes through, and
// everything is there once the folder is readable again.
TEST(UnreadableDataFolder, NothingStartsOverItAndNothingIsLost) {
    TempDir dir;
    data_test::SaveEachFileOnce(dir.path(), 42);
    const auto before = Snapshot(dir.path());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::none);
    const std::string said = InChild([&](const auto& say) {
        if (::geteuid() == 0 && !DropFileAccessOverrides()) return say("skip: cannot drop root's file access here");
        const int probe = ::open((dir / "gamedata.dat").c_str(), O_RDONLY | O_CLOEXEC);
        if (probe >= 0 || errno != EACCES) return say("skip: file modes do not stop this process");
        engine::EngineOptions options;
        options.dataDir = dir.path();
        options.writeLogFile = false;
        std::string error;
        if (engine::Engine::Create(options, nullptr, &error)) say("the game started on it;");
        else if (error.find("is not writable") == std::string::npos) say("unclear refusal: " + error + ";");
        options.readOnly = true;
        auto readOnly = engine::Engine::Create(options, nullptr, &error);
        if (!readOnly) say("no read-only start: " + error + ";");
        if (!data::SaveGameManager(dir.path(), [] { return 5; }, true).LoadGameDataReport().unreadable)
            say("progress not seen as unreadable;");
        bool unreadable = false;
        data::LoadSettingsFile((dir / "settings.bin").string(), &unreadable);
        if (!unreadable) say("settings not seen as unreadable;");
        readOnly.reset();
        SaveAllExpectingFailure(dir.path(), 43, say);
    });
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(Snapshot(dir.path()), before);
    std::vector<std::string> damage;
    for (const auto& [file, n] : ReadBack(dir.path(), damage)) EXPECT_EQ(n, 42) << file;
}

}  // namespace
