/*
 * Runs the services manager on a test engine and checks its states, its remote values and what it
 * writes or logs. Each test takes the shared manager, starts it with InitServicios and then runs
 * frames, since the answer of the service arrives over later frames. Settings such as the remote
 * URL or the availability switch go in before that start. Three sources of a value are told apart
 * by number: for partidas_rate, 8 is the published value, 10 the registered default and 5 the
 * fallback used while the service is not ready.
 */
#include "services/event_ids.h"
#include "services/remote_keys.h"
#include "services/services_manager.h"
#include "platform/analytics/analytics_service.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <thread>

namespace {

using services::enmEstadoServicios;
using services::EventIds;
using services::RemoteKeys;
using services::ServicesManager;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Gives each test a published file and a URL setting pointing at it, but leaves the manager
// unstarted, so a test can still change the settings or look at the state before the start.
class ServicesManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The values differ from the registered defaults on purpose: 8 against 10 and 1 against 2.
        // hint_reward is text so that its conversion fails, and show_consent is left out so that
        // its default shows through.
        WriteFile(dir / "remote.json", R"({"partidas_rate": 8, "hint_reward": "x", "game_promotion": 1})");
        UseRemote("file://" + (dir / "remote.json").string());
    }
    void UseRemote(const std::string& url) { ASSERT_TRUE(engine->settings().Set("remote_config.url", url)); }
    // Five frames leave room for the dependency check, the fetch and the activation, which do not
    // finish inside InitServicios.
    ServicesManager& Start() {
        auto& manager = ServicesManager::Instance();
        manager.InitServicios();
        RunFrames(5);
        return manager;
    }
    std::vector<nlohmann::json> Events() const { return testing_support::JsonLines(dir / "analytics" / "events.jsonl"); }

    // A member, so it exists before SetUp runs and lives until the test object is destroyed.
    engine::LogCapture log;
};

TEST_F(ServicesManagerTest, StartsOnItsOwnLongLivedObject) {
    auto& manager = ServicesManager::Instance();
    EXPECT_EQ(manager.node().name(), "ServicesManager");
    EXPECT_EQ(&manager, ServicesManager::Registered());
    EXPECT_EQ(&ServicesManager::Instance(), &manager);
    EXPECT_EQ(manager.Estado(), enmEstadoServicios::NoInicializado);
    // Before the start the status is already an unavailable one, but not the UnavailableDisabled
    // that the switched-off setting gives.
    EXPECT_EQ(manager.dependencyStatus(), analytics::DependencyStatus::UnavailableOther);
    EXPECT_FALSE(manager.RemoteConfigLoaded());
    EXPECT_FALSE(manager.fMessageInit());
}

TEST_F(ServicesManagerTest, ASecondManagerRemovesItsOwnObject) {
    auto& first = ServicesManager::Instance();
    // The duplicate goes together with its node, which is looked up only after a frame has run;
    // the first manager stays registered.
    engine->persistentRoot().CreateChild("Otro").AddComponent<ServicesManager>();
    RunFrames(1);
    EXPECT_EQ(engine->persistentRoot().Find("Otro"), nullptr);
    EXPECT_EQ(ServicesManager::Registered(), &first);
}

TEST_F(ServicesManagerTest, ReadyServiceFetchesAndActivatesTheRemoteValues) {
    auto& manager = Start();
    EXPECT_EQ(manager.Estado(), enmEstadoServicios::Disponible);
    EXPECT_EQ(manager.dependencyStatus(), analytics::DependencyStatus::Available);
    EXPECT_TRUE(manager.RemoteConfigLoaded());
    EXPECT_TRUE(manager.fMessageInit());
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(log.Contains("Received registration token"));
    EXPECT_EQ(ServicesManager::PartidasRate(), 8);
    // The result is 3, the registered default, and not the caller's 99: the caller's value is not
    // used for a key that has a default while the service is ready.
    EXPECT_EQ(manager.RemoteLong(RemoteKeys::hint_reward, 99), 3);  // "x" is no integer: the default
    EXPECT_EQ(manager.RemoteLong(RemoteKeys::game_promotion, 0), 1);
    EXPECT_TRUE(manager.RemoteBool(RemoteKeys::show_consent, false));
}

TEST_F(ServicesManagerTest, FailedFetchLeavesTheRegisteredDefaults) {
    struct Case {
        const char* name;
        std::string url;
    };
    WriteFile(dir / "page.html", "<html>not json</html>");
    // Two ways to fail: nothing is expected to listen on port 1 of the local machine, and the page
    // can be read but does not parse as JSON.
    for (const Case& c : {Case{"unreachable", "http://127.0.0.1:1/remote.json"},
                          Case{"not JSON", "file://" + (dir / "page.html").string()}}) {
        SCOPED_TRACE(c.name);
        // The URL is written into the settings of the running engine, so it has to follow
        // StartEngine and come before Start.
        StartEngine();
        UseRemote(c.url);
        engine::LogCapture capture;
        auto& manager = Start();
        EXPECT_EQ(manager.Estado(), enmEstadoServicios::Disponible);
        EXPECT_FALSE(manager.RemoteConfigLoaded());
        EXPECT_TRUE(capture.Contains("Fetch failed for unknown reason"));
        // A failed fetch still leaves the service ready, hence 10 and not the 5 of an unavailable
        // one.
        EXPECT_EQ(ServicesManager::PartidasRate(), 10);
        EXPECT_EQ(manager.RemoteLong(RemoteKeys::hint_reward, 0), 3);
        EXPECT_EQ(manager.RemoteLong(RemoteKeys::game_promotion, 0), 2);
        EXPECT_TRUE(manager.RemoteBool(RemoteKeys::show_consent, false));
        EXPECT_EQ(manager.RemoteString(RemoteKeys::version_android, "-"), "0");
    }
}

TEST_F(ServicesManagerTest, NothingPublishedCountsAsLoadedWithTheDefaults) {
    UseRemote("");
    auto& manager = Start();
    // The flag tells that the fetch ended well, not that it brought values: the rate stays at 10
    // although the file from SetUp holds 8.
    EXPECT_TRUE(manager.RemoteConfigLoaded());
    EXPECT_EQ(ServicesManager::PartidasRate(), 10);
}

TEST_F(ServicesManagerTest, UnavailableServiceGivesEveryReaderItsOwnValue) {
    ASSERT_TRUE(engine->settings().Set("analytics.available", false));
    auto& manager = ServicesManager::Instance();
    manager.InitServicios();
    RunFrames(1);
    EXPECT_EQ(manager.Estado(), enmEstadoServicios::NoDisponible);
    EXPECT_EQ(manager.dependencyStatus(), analytics::DependencyStatus::UnavailableDisabled);
    EXPECT_TRUE(log.Contains("UnavailableDisabled"));
    // The state was settled after one frame; five more show that no late fetch or message setup
    // follows.
    RunFrames(5);
    EXPECT_FALSE(manager.RemoteConfigLoaded());
    EXPECT_FALSE(manager.fMessageInit());
    EXPECT_EQ(ServicesManager::PartidasRate(), 5);
    // With no service the registered defaults do not apply either: hint_reward gives the caller's
    // 4, not 3.
    EXPECT_EQ(manager.RemoteLong(RemoteKeys::hint_reward, 4), 4);
    EXPECT_EQ(manager.RemoteLong(RemoteKeys::game_promotion, 0), 0);
    EXPECT_FALSE(manager.RemoteBool(RemoteKeys::show_consent, false));
    // These three calls must be harmless without a service and must not even create their files.
    manager.LogEvent(EventIds::event_open_pause);
    manager.SetUserProp("app_language", "es");
    manager.ReportNonFatal("boom");
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "events.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "nonfatal.jsonl"));
}

TEST_F(ServicesManagerTest, BeforeStartReadsFallBackAndNoManagerIsNeeded) {
    // The static reads come first because Instance() creates the manager; the null from
    // Registered() shows that reading alone did not.
    EXPECT_EQ(ServicesManager::EstadoActual(), enmEstadoServicios::NoInicializado);
    EXPECT_EQ(ServicesManager::PartidasRate(), 5);
    EXPECT_EQ(ServicesManager::Registered(), nullptr);
    auto& manager = ServicesManager::Instance();
    EXPECT_EQ(manager.RemoteLong(RemoteKeys::partidas_rate, 5), 5);
}

TEST_F(ServicesManagerTest, EventsAreLoggedOnlyWhileReady) {
    auto& manager = ServicesManager::Instance();
    manager.LogEvent(EventIds::event_jugadas_1);
    manager.InitServicios();
    manager.LogEvent(EventIds::event_level_5);  // the dependency check has not answered yet
    RunFrames(5);
    manager.LogEvent(EventIds::event_levelEndVs, {{"level_name", "20003"}});
    manager.LogEvent("level_end", {{"level", 3}, {"score", 1200}, {"Stars", 2}, {"Moves", 14}});
    manager.LogEvent(EventIds::event_rate_open, "Cantidad", 2);
    manager.SetUserProp("app_language", "en");
    manager.ReportNonFatal("No se pudo cargar el tema: c_ropa. El estado es: DescargaPendiente");

    const auto events = Events();
    // Six calls aim at this file, five events and one user property. The two made before the
    // service was ready are dropped, not kept for later, which leaves four; the non-fatal report
    // goes to its own file.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "level_end_vs_local");
    EXPECT_EQ(events[0]["params"]["level_name"], "20003");
    // Comparing the whole object also catches a missing or an extra parameter.
    EXPECT_EQ(events[1]["params"], nlohmann::json::parse(R"({"level": 3, "score": 1200, "Stars": 2, "Moves": 14})"));
    EXPECT_EQ(events[2]["event"], "OpenRateApp");
    EXPECT_EQ(events[2]["params"]["Cantidad"], 2);
    EXPECT_EQ(events[3]["user_property"], "app_language");
    EXPECT_NE(ReadFile(dir / "analytics" / "nonfatal.jsonl").find("El estado es: DescargaPendiente"), std::string::npos);
}

TEST_F(ServicesManagerTest, StateAndRemoteReadsAreSafeFromAWorkerThread) {
    auto& manager = ServicesManager::Instance();
    std::atomic<bool> stop{false};
    std::atomic<int> lastSeen{0};
    // Nothing between here and the join may leave the test early, because destroying a std::thread
    // that is still joinable ends the process.
    std::thread reader([&] {
        while (!stop.load()) {
            // The state is read before the rate. The other way round, a rate of 5 read just before
            // the service became ready could be stored as if it had been seen while ready.
            const bool ready = ServicesManager::EstadoActual() == enmEstadoServicios::Disponible;
            const int rate = ServicesManager::PartidasRate();
            if (ready) lastSeen = rate;
        }
    });
    manager.InitServicios();
    RunFrames(5);
    while (lastSeen.load() == 0) std::this_thread::yield();
    // By now the reader has stored at least one rate, so the check below does not pass on a thread
    // that never saw the ready state.
    stop = true;
    reader.join();
    EXPECT_EQ(ServicesManager::PartidasRate(), 8);
    // 10 is valid too: the reader may have looked after the service became ready but before the
    // fetched 8 was activated.
    EXPECT_TRUE(lastSeen == 10 || lastSeen == 8) << lastSeen;
}

TEST_F(ServicesManagerTest, PushMessagesAreLoggedWithTheirSender) {
    auto& manager = Start();
    manager.service()->messaging().Deliver({"campaign-7", {{"k", "v"}}});
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Received a new message from: campaign-7"));
    const std::string token = manager.service()->messaging().token();
    EXPECT_FALSE(token.empty());
    // The log announces that a token arrived, but its text must not appear in any line.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
}

TEST_F(ServicesManagerTest, StartingTwiceDoesNothingMore) {
    auto& manager = Start();
    // The same pointer after a second InitServicios shows that the service was kept and not built
    // again.
    auto* service = manager.service();
    manager.InitServicios();
    RunFrames(2);
    EXPECT_EQ(manager.service(), service);
}

}  // namespace
