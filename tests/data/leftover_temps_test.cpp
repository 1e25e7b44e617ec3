// Temporary files that saves cut short left in the data folder go at the next start: only
// the game's own temporary names, only those no save still writes, and never a player's file.
#include "data/global_data_manager.h"
#include "engine/store/atomic_file.h"
#include "platform/analytics/analytics_service.h"
#include "platform/content/content_store.h"
#include "tests/data/manager_test_support.h"
#include "tests/data/saved_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class LeftoverTempsTest : public data_test::ManagerTest {
protected:
    void Start(bool readOnly) {
        store.reset();
        analytics.reset();
        engine.reset();
        engine::EngineOptions options;
        options.dataDir = dir.path();
        options.readOnly = readOnly;
        options.writeLogFile = false;
        std::string error;
        engine = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(), &error);
        ASSERT_TRUE(engine) << error;
        data::GlobalDataManager::Instance();
        content::ContentConfig config;
        config.cacheRoot = dir / "content";
        const auto file = data_test::CachedFile(1);
        const nlohmann::json catalog = {
            {"version", 1},
            {"decks", {{{"key", data_test::kSavedDeck},
                        {"files", {{{"name", file.name}, {"size", file.size}, {"sha256", file.sha256}}}}}}}};
        config.catalog = *content::Catalog::Parse(catalog.dump(), nullptr);
        store = std::make_unique<content::ContentStore>(*engine, std::move(config));
        analytics = std::make_unique<analytics::AnalyticsService>(engine->workers(), engine->mainLoop(),
                                                                  analytics::AnalyticsOptions::FromEngine(*engine));
    }
    void TearDown() override {
        store.reset();
        analytics.reset();
        ManagerTest::TearDown();
    }
    std::unique_ptr<content::ContentStore> store;
    std::unique_ptr<analytics::AnalyticsService> analytics;
};

TEST_F(LeftoverTempsTest, TheNextStartRemovesOnlyItsOwn) {
    engine.reset();
    data_test::SaveEachFileOnce(dir.path(), 1);
    const std::string deck = std::string("content/") + data_test::kSavedDeck + "/";
    const std::vector<std::string> leftovers{
        "gamedata.dat.tmp-Ab12Cd",        "gamedata.dat.bak.tmp-xyzXYZ",      "settings.bin.tmp-000000",
        "preferences.json.tmp-zzZZ99",    ".write-test.tmp-abcdef",           "content/index.json.tmp-a1b2c3",
        deck + "f1.png.tmp-Q1w2E3",       "application_preferences.json.tmp-Ap9Pr3",
        "analytics/consent.json.tmp-C0nsnt", "analytics/push_token.tmp-t0K3n1", "analytics/.write-test.tmp-w1Test",
    };
    const std::vector<std::string> players{
        "notes.txt",
        "gamedata.dat.tmp-12345",    // not six characters
        "gamedata.dat.tmp-1234567",  // nor seven
        "gamedata.dat.tmp-ab_cde",   // not letters and digits
        "gamedata.dat.tmp",
        "mine.tmp-abcdef",           // not a file the game saves
        "content/c_otro/f1.png.tmp-abcdef",
        deck + "other.png.tmp-abcdef",
        "settings.bin.tmp-DIR000/inside.txt",  // a folder of that name
        "analytics/events.jsonl.tmp-abcdef",   // appended to, never saved whole
    };
    for (const auto& file : leftovers) testing_support::WriteFile(dir / file, "half a save");
    for (const auto& file : players) testing_support::WriteFile(dir / file, "the player's");
    testing_support::WriteFile(dir / "outside.txt", "linked to");
    std::filesystem::create_symlink(dir / "outside.txt", dir / "preferences.json.tmp-LINK00");
    // A save still under way in another process holds its temporary file locked.
    testing_support::WriteFile(dir / "gamedata.dat.tmp-LIVE01", "being written");
    const int live = ::open((dir / "gamedata.dat.tmp-LIVE01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    Start(true);  // a read-only start leaves the folder as it is
    for (const auto& file : leftovers) EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;

    Start(false);
    for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / file)) << file;
    for (const auto& file : players) EXPECT_EQ(testing_support::ReadFile(dir / file), "the player's") << file;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "preferences.json.tmp-LINK00"));
    EXPECT_EQ(testing_support::ReadFile(dir / "outside.txt"), "linked to");
    EXPECT_TRUE(std::filesystem::exists(dir / "gamedata.dat.tmp-LIVE01"));
    ::close(live);
    std::vector<std::string> damage;
    for (const auto& [file, n] : data_test::ReadBack(dir.path(), damage)) EXPECT_EQ(n, 1) << file;
    EXPECT_TRUE(damage.empty()) << testing::PrintToString(damage);

    // Once its writer is gone, the next start removes it too.
    Start(false);
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat.tmp-LIVE01"));
}

}  // namespace
