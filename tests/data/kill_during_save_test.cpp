// The data folder after the game is killed in the middle of its saves, and a folder it cannot
// write: every file it finds is whole and holds the last save that returned (or the one being
// made), never less.
#include "data/progress_json.h"
#include "data/save_game_manager.h"
#include "data/settings_file.h"
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "platform/content/content_cache.h"
#include "platform/content/sha256.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::TempDir;

constexpr const char* kDeck = "c_animales";

content::CatalogFile CachedFile(long n) {
    const std::string bytes = std::to_string(n);
    return {"f" + bytes + ".png", static_cast<std::int64_t>(bytes.size()), content::Sha256Hex(bytes)};
}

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

// What each file holds when read back; -1 for a file not there yet.
std::map<std::string, long> ReadBack(const std::filesystem::path& dir, std::vector<std::string>& damage) {
    std::map<std::string, long> found{{"gamedata", -1}, {"settings", -1}, {"preferences", -1}, {"index", -1}};
    if (auto bytes = engine::ReadWholeFile(dir / "gamedata.dat")) {
        const auto report = data::SaveGameManager(dir, [] { return 5; }, true).LoadGameDataReport();
        if (report.datos) found["gamedata"] = report.datos->cantJugadasTot;
        else damage.push_back("gamedata.dat does not load: " + *bytes);
    }
    if (auto bytes = engine::ReadWholeFile(dir / "settings.bin")) {
        std::string error;
        if (auto config = data::DecodeDatosConfig(*bytes, &error)) found["settings"] = std::stol(config->idioma);
        else damage.push_back("settings.bin does not decode: " + error);
    }
    for (const auto& [name, file] : {std::pair{"preferences", dir / "preferences.json"},
                                     std::pair{"index", dir / "content" / "index.json"}}) {
        auto bytes = engine::ReadWholeFile(file);
        if (!bytes) continue;
        try {
            const auto doc = nlohmann::json::parse(*bytes);
            if (std::string(name) == "preferences") {
                found[name] = doc.at("partidas").get<long>();
            } else {
                // The newest file the index lists.
                long newest = -1;
                for (const auto& [id, entry] : doc.at("files").items())
                    newest = std::max(newest, std::stol(id.substr(std::strlen(kDeck) + 2)));
                found[name] = newest;
            }
        } catch (const std::exception& e) {
            damage.push_back(file.filename().string() + " is not whole: " + e.what());
        }
    }
    return found;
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
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto say = [&](const std::string& line) { (void)!::write(pipeEnds[1], line.data(), line.size()); };
        const char* where = dir.path().c_str();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(where, where, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, where, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            say(std::string("skip: cannot mount a read-only folder here: ") + std::strerror(errno));
            _exit(0);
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
        _exit(0);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said;
    if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(Snapshot(dir.path()), before);
}

}  // namespace
