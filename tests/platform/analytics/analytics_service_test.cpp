/*
 * Checks the analytics service through the files it leaves in a temporary folder and the answers
 * it gives on the main loop. Services made within one test share that folder, so building a second
 * one stands for a new run of the app and shows what was kept. Recording needs a fixed order: the
 * dependency check must report available, then the app is initialized, and only then do events,
 * properties and reports reach their JSON-lines files. Consent and the push token have files of
 * their own, which the tests damage on purpose to see them replaced.
 */
#include "platform/analytics/analytics_service.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>

namespace {

using analytics::AnalyticsOptions;
using analytics::AnalyticsService;
using analytics::DependencyStatus;
using testing_support::ReadFile;
using testing_support::WriteFile;

using testing_support::JsonLines;

class AnalyticsServiceTest : public testing_support::EngineTest {
protected:
    // Each call gives a new service on the same data folder, so whatever an earlier one stored is
    // there for the next.
    std::unique_ptr<AnalyticsService> Make(bool available = true) {
        AnalyticsOptions options;
        options.dataDir = dir.path();
        options.available = available;
        return std::make_unique<AnalyticsService>(engine->workers(), engine->mainLoop(), options);
    }
    // The answer comes through the main loop, so one frame is run before reading it. If none came,
    // the result is empty and compares unequal to every status.
    std::optional<DependencyStatus> Check(AnalyticsService& service) {
        std::optional<DependencyStatus> status;
        service.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
        RunFrames(1);
        return status;
    }
};

TEST_F(AnalyticsServiceTest, DependencyCheck) {
    // The temporary service lives until the end of the full expression, so it is still there while
    // Check runs its frame.
    EXPECT_EQ(Check(*Make(true)), DependencyStatus::Available);
    EXPECT_EQ(Check(*Make(false)), DependencyStatus::UnavailableDisabled);
    // The checks above may have created the folder. Replacing it with a plain file of the same
    // name makes the data folder unusable, which is reported as a permission problem.
    std::filesystem::remove_all(dir / "analytics");
    WriteFile(dir / "analytics", "a file where the folder belongs");
    EXPECT_EQ(Check(*Make(true)), DependencyStatus::UnavailablePermission);
}

TEST_F(AnalyticsServiceTest, NothingIsRecordedUntilTheAppIsInitialised) {
    auto service = Make(false);
    ASSERT_EQ(Check(*service), DependencyStatus::UnavailableDisabled);
    // Initialization after a negative check has no effect, and each recording call then returns
    // false.
    service->InitializeApp();
    EXPECT_FALSE(service->appInitialized());
    EXPECT_FALSE(service->LogEvent("OpenPause"));
    EXPECT_FALSE(service->SetUserProperty("app_language", "es"));
    EXPECT_FALSE(service->ReportNonFatal("boom"));
    // Refused calls must not even create empty files.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "events.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "nonfatal.jsonl"));
}

TEST_F(AnalyticsServiceTest, EventsUserPropertiesAndReportsAreJsonLines) {
    auto service = Make();
    ASSERT_EQ(Check(*service), DependencyStatus::Available);
    service->InitializeApp();
    // The last value, 2 to the power 40 or 1099511627776, does not fit in 32 bits and shows that
    // parameters keep 64-bit integers.
    const analytics::Parameter params[] = {{"level", 10003}, {"Tema", "c_ropa"}, {"big", std::int64_t{1} << 40}};
    EXPECT_TRUE(service->LogEvent("CargaJuegoRapido", params));
    EXPECT_TRUE(service->LogEvent("OpenPause"));
    EXPECT_TRUE(service->SetUserProperty("app_language", "es"));
    EXPECT_TRUE(service->ReportNonFatal("No se pudo cargar el tema: c_ropa. El estado es: DescargaPendiente"));

    const auto events = JsonLines(dir / "analytics" / "events.jsonl");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "CargaJuegoRapido");
    EXPECT_EQ(events[0]["params"], nlohmann::json::parse(R"({"level": 10003, "Tema": "c_ropa", "big": 1099511627776})"));
    // Needed besides the comparison above, because the JSON library treats 10003 and 10003.0 as
    // equal.
    EXPECT_TRUE(events[0]["params"]["level"].is_number_integer());
    // An event without parameters still carries an empty object.
    EXPECT_EQ(events[1]["params"], nlohmann::json::object());
    EXPECT_EQ(events[2]["user_property"], "app_language");
    EXPECT_EQ(events[2]["value"], "es");
    // The trailing Z marks the timestamps as UTC.
    for (const auto& line : events) EXPECT_EQ(line["time"].get<std::string>().back(), 'Z');

    const auto reports = JsonLines(dir / "analytics" / "nonfatal.jsonl");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "No se pudo cargar el tema: c_ropa. El estado es: DescargaPendiente");
}

TEST_F(AnalyticsServiceTest, CollectionSwitchAndConsentAreKeptAcrossRuns) {
    using analytics::ConsentStatus;
    using analytics::ConsentType;
    {
        // This service is destroyed at the end of the block, so the next one can know the settings
        // only from disk.
        auto service = Make();
        EXPECT_TRUE(service->analyticsCollectionEnabled());
        service->SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Denied},
                             {ConsentType::AdUserData, ConsentStatus::Granted}});
        service->SetAnalyticsCollectionEnabled(false);
    }
    auto service = Make();
    EXPECT_FALSE(service->analyticsCollectionEnabled());
    EXPECT_EQ(service->consent(), (analytics::ConsentMap{{ConsentType::AnalyticsStorage, ConsentStatus::Denied},
                                                         {ConsentType::AdUserData, ConsentStatus::Granted}}));
    ASSERT_EQ(Check(*service), DependencyStatus::Available);
    service->InitializeApp();
    EXPECT_FALSE(service->LogEvent("OpenPause"));
    EXPECT_FALSE(service->SetUserProperty("allow_personalized_ads", "false"));
    EXPECT_TRUE(service->ReportNonFatal("reports do not depend on collection"));
    service->SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(service->LogEvent("OpenPause"));
    // Of the three event and property calls above, only the one made after collection was switched
    // back on left a line.
    EXPECT_EQ(JsonLines(dir / "analytics" / "events.jsonl").size(), 1u);

    // The switch is stored here as text instead of a boolean. Such a file is not half used: the
    // settings return to their defaults, with collection on.
    WriteFile(dir / "analytics" / "consent.json", "{\"collection_enabled\": \"no\"}");
    // Capturing starts before the service is made, so a message logged during construction is
    // caught too.
    engine::LogCapture log;
    EXPECT_TRUE(Make()->analyticsCollectionEnabled());
    EXPECT_TRUE(log.Contains("consent settings start over"));
}

TEST_F(AnalyticsServiceTest, ThePushTokenIsMadeOnceAndKept) {
    // Stands for one run of the app. The listener and the registration switch are set before
    // Start, and the token is delivered by the next frame.
    auto tokenOf = [&] {
        auto service = Make();
        std::string received;
        service->messaging().tokenReceived.Add([&](const std::string& t) { received = t; });
        service->messaging().SetTokenRegistrationOnInitEnabled(true);
        service->messaging().Start();
        RunFrames(1);
        EXPECT_EQ(received, service->messaging().token());
        return received;
    };
    const std::string first = tokenOf();
    EXPECT_EQ(first.size(), 64u);
    // The second service is a new object, so an equal token must have come from the file.
    EXPECT_EQ(tokenOf(), first);

    WriteFile(dir / "analytics" / "push_token", "damaged");
    // The damaged text is not accepted as a token; a new one of full length is made and written
    // back, followed by a newline.
    const std::string remade = tokenOf();
    EXPECT_EQ(remade.size(), 64u);
    EXPECT_NE(remade, first);
    EXPECT_EQ(ReadFile(dir / "analytics" / "push_token"), remade + "\n");
}

TEST_F(AnalyticsServiceTest, WithoutRegistrationNoTokenIsMade) {
    auto service = Make();
    // Registration is never enabled here, so Start alone must neither make a token nor write the
    // file.
    service->messaging().Start();
    RunFrames(1);
    EXPECT_TRUE(service->messaging().token().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "push_token"));
}

}  // namespace
