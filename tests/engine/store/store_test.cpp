/*
 * Checks what the engine keeps on disk and reads from it: preferences, atomic file writes,
 * settings with their overrides, and the data folder. Preferences change in memory and reach the
 * file on Save, so the tests open a second store on the same path to see what was really written.
 * Failures are brought about with real files, and the checks look both at the reported error and
 * at what is left in the folder.
 */
#include "engine/core/settings.h"
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/faults.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

using testing_support::EngineTest;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Gives access to the engine's own preferences, settings and packed resources. The tests written
// with plain TEST build their stores directly and need no engine.
class PreferencesTest : public EngineTest {};

TEST_F(PreferencesTest, ValuesSurviveARestartOnlyAfterSave) {
    engine->preferences().SetInt("unsaved", 1);
    {
        // A separate store reads the file and not the engine's memory, so the value that was set
        // but not saved comes back as the default, -1.
        engine::Preferences other(dir / "preferences.json");
        EXPECT_EQ(other.GetInt("unsaved", -1), -1);
    }
    engine->preferences().SetInt("Hints", 3);
    engine->preferences().SetFloat("volume", 0.5f);
    engine->preferences().SetString("name", "Ñandú");
    ASSERT_TRUE(engine->preferences().Save());

    engine::Preferences reloaded(dir / "preferences.json");
    EXPECT_EQ(reloaded.GetInt("Hints", 0), 3);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(reloaded.GetString("name"), "Ñandú");
}

TEST(Preferences, WrongTypesAndMissingKeysReadAsTheDefault) {
    engine::Preferences prefs;
    prefs.SetString("k", "text");
    prefs.SetFloat("f", 1.5f);
    EXPECT_EQ(prefs.GetInt("k", 7), 7);
    // A fractional number is not cut down to 1 for an integer reader; it counts as the wrong type.
    EXPECT_EQ(prefs.GetInt("f", 7), 7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("missing", "d"), "d");
}

TEST(Preferences, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    WriteFile(dir / "preferences.json", "{not json");
    engine::LogCapture logs;
    engine::Preferences prefs(dir / "preferences.json");
    EXPECT_FALSE(prefs.HasKey("anything"));
    // The broken content is kept under a new name, so nothing is lost and the original path is
    // free for the next save.
    EXPECT_EQ(ReadFile(dir / "preferences.json.unreadable"), "{not json");
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json"));
    EXPECT_FALSE(logs.Messages(engine::LogLevel::Error).empty());
}

TEST(AtomicFile, AFailedWriteLeavesThePreviousFileIntact) {
    TempDir dir;
    const auto file = dir / "save.dat";
    // The result is an error text, or empty on success, so false here means the file was written.
    ASSERT_FALSE(engine::WriteFileAtomically(file, "old"));
    std::optional<std::string> error;
    {
        // Four bytes are allowed and the new content has eleven, so the write starts and then
        // fails. The block ends the limit before the file is checked.
        testing_support::FileSizeLimit full(4);  // the disk fills up part-way through the write
        error = engine::WriteFileAtomically(file, "newer bytes");
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

// Saves of one store from several threads, and of two stores on one file (`data show` beside
// a running game), never fail and leave a whole file.
TEST(Preferences, ConcurrentSavesAllSucceed) {
    TempDir dir;
    engine::Preferences game(dir / "preferences.json");
    engine::Preferences other(dir / "preferences.json");
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            // Threads 2 and 5 use the second store and the other four share the first, which
            // covers both threads competing within one store and two stores competing for one
            // file.
            engine::Preferences& prefs = t % 3 == 2 ? other : game;
            for (int i = 0; i < 100; ++i) {
                prefs.SetInt("count" + std::to_string(t), i);
                if (!prefs.Save()) ++failed;
            }
        });
    // Joining comes before the file is read and before the stores the threads hold by reference go
    // out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed.load(), 0);
    // Parsing throws on a half-written file. The test asks for a whole JSON object and not for
    // particular counts.
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir / "preferences.json")).is_object());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file that exists but cannot be read may hold the player's counters: the game plays on with
// an empty store in memory and never writes over the file.
TEST(Preferences, AFileThatCannotBeReadIsNeverWrittenOver) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    testing_support::MakeUnreadable(file);
    engine::LogCapture logs;
    engine::Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("tickets"));
    ASSERT_EQ(logs.Messages(engine::LogLevel::Error).size(), 1u);
    prefs.SetInt("tickets", 3);
    // The store still accepts values in memory, but Save reports failure instead of replacing a
    // file it could not read.
    EXPECT_FALSE(prefs.Save());
    // The path was set up as a symbolic link; a save that renamed a new file over it would have
    // left a regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // Content that is not JSON gets moved aside, but a file that cannot be read at all stays where
    // it is.
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.unreadable"));
}

TEST(Settings, OverridesMustNameKnownSettingsOfTheSameType) {
    engine::Settings settings(nlohmann::json::parse(R"({"content":{"host":"a"},"remote_config":{"minimum_fetch_interval_seconds":3600},"analytics":{"available":true}})"));
    struct Case {
        const char* overrides;
        const char* error;  // fragment, or "" for success
    };
    const Case cases[] = {
        {R"({"content":{"host":"http://127.0.0.1:8000"}})", ""},
        {R"({"content":{"hots":"x"}})", "content.hots"},
        {R"({"analytics":{"available":"no"}})", "analytics.available"},
        {R"({"remote_config":{"minimum_fetch_interval_seconds":1.5}})", "minimum_fetch_interval_seconds"},
        {R"({"content":"x"})", "content"},
        {R"([1,2])", "object"},
    };
    for (const auto& c : cases) {
        const auto error = settings.Override(nlohmann::json::parse(c.overrides));
        if (std::string(c.error).empty()) {
            EXPECT_FALSE(error) << c.overrides << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error) << c.overrides;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
    // All cases ran on the same settings, so this also shows that the five rejected overrides,
    // among them one replacing the whole content section with a string, left the accepted host in
    // place.
    EXPECT_EQ(settings.GetString("content.host"), "http://127.0.0.1:8000");
}

// The packed settings: a value beyond a setting's range, a float where a whole number is
// read, or a number too large for its reader is an error saying what was expected.
TEST_F(PreferencesTest, NumericSettingsHaveRanges) {
    struct Case {
        const char* overrides;
        const char* error;  // "" for success
    };
    // Ranges include both ends, and settings read as whole numbers refuse fractions even inside
    // the range. The frame rate of 10000000000000000000 fits an unsigned 64-bit integer but not a
    // signed one, so it has to be refused before any narrowing could turn it into a plausible
    // value.
    const Case cases[] = {
        {R"({"content":{"file_timeout_seconds":1e19}})",
         "setting 'content.file_timeout_seconds' has the wrong value: expected a number from 0 to 86400, got 1e+19"},
        {R"({"content":{"connect_timeout_seconds":1e300}})", "expected a number from 0 to 3600"},
        {R"({"content":{"stall_timeout_seconds":-1}})", "expected a number from 1 to 3600"},
        {R"({"remote_config":{"timeout_seconds":1.5}})",
         "setting 'remote_config.timeout_seconds' has the wrong value: expected an integer from 0 to 3600, got 1.5"},
        {R"({"engine":{"frame_rate":10000000000000000000}})", "expected an integer from 1 to 240"},
        {R"({"content":{"free_space_margin_mb":-5}})", "expected an integer from 0 to 1048576"},
        {R"({"ads":{"playback_volume":2}})", "expected a number from 0 to 1"},
        {R"({"content":{"file_timeout_seconds":30}})", ""},
        {R"({"engine":{"frame_rate":60}})", ""},
    };
    for (const auto& c : cases) {
        const auto error = engine->settings().Override(nlohmann::json::parse(c.overrides));
        if (std::string(c.error).empty()) {
            EXPECT_FALSE(error) << c.overrides << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error) << c.overrides;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
}

// Every numeric setting packed with the game has a range, and its default lies in it.
TEST_F(PreferencesTest, EveryPackedNumericSettingHasARangeHoldingItsDefault) {
    const auto ranges = nlohmann::json::parse(ReadFile(*engine->resources().Find("settings_ranges.json", false)));
    // Flattening turns the nested sections into one level keyed by JSON pointers, while the ranges
    // are keyed by dotted names and hold a pair of minimum and maximum.
    const auto flat = nlohmann::json::parse(ReadFile(*engine->resources().Find("settings.json", false))).flatten();
    for (const auto& [pointer, value] : flat.items()) {
        if (!value.is_number()) continue;
        // Dropping the leading slash and replacing the rest turns "/engine/frame_rate" into
        // "engine.frame_rate".
        std::string name = pointer.substr(1);
        std::replace(name.begin(), name.end(), '/', '.');
        // This has to stop the test: indexing a const JSON object with a key it lacks is undefined
        // behaviour.
        ASSERT_TRUE(ranges.contains(name)) << name;
        EXPECT_GE(value.get<double>(), ranges[name][0].get<double>()) << name;
        EXPECT_LE(value.get<double>(), ranges[name][1].get<double>()) << name;
    }
}

TEST(Settings, AConfigFileThatIsNotJsonIsAnErrorNamingTheFile) {
    TempDir dir;
    WriteFile(dir / "bad.json", "{oops");
    engine::Settings settings(nlohmann::json::object());
    const auto error = settings.OverrideFromFile((dir / "bad.json").string());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("bad.json"), std::string::npos);
    // A missing file is an error too, so a mistyped path does not pass silently.
    EXPECT_TRUE(settings.OverrideFromFile((dir / "missing.json").string()).has_value());
}

TEST(EngineCreate, AnUnusableDataFolderIsAClearError) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    std::string error;
    engine::EngineOptions options;
    // The parent of this path is a regular file, so the folder cannot be created whatever rights
    // the user running the test has.
    options.dataDir = dir / "file" / "sub";
    auto eng = engine::Engine::Create(options, nullptr, &error);
    EXPECT_FALSE(eng);
    EXPECT_NE(error.find("data folder"), std::string::npos) << error;
}

}  // namespace
