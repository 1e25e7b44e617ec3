/*
 * Runs the consent step in a test engine and checks what an answer leaves behind: the purpose
 * string in the application preferences, and the consent map, collection switch and user property
 * of the analytics service. Start() opens the step, a test answers through Form(), and a few
 * frames must run before the outcome is read. StartServices() comes before Start() wherever
 * analytics or the remote switch is to take part. Consent stored by one engine is still there for
 * the next.
 */
#include "services/consent_manager.h"

#include "engine/core/engine.h"
#include "platform/analytics/analytics_service.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/consent_form.h"
#include "platform/consent/tcf_keys.h"
#include "services/services_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using analytics::ConsentStatus;
using analytics::ConsentType;
using services::ConsentChoice;
using services::ConsentManager;
using services::ServicesManager;
using testing_support::ReadFile;
using testing_support::WriteFile;

class ConsentManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Remote(R"({})");
    }
    // Points the remote configuration at a local file. The address is an engine setting, so tests
    // that restart the engine and depend on the file call this again.
    void Remote(const std::string& json) {
        WriteFile(dir / "remote.json", json);
        ASSERT_TRUE(engine->settings().Set("remote_config.url", "file://" + (dir / "remote.json").string()));
    }
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)); }
    ServicesManager& StartServices() {
        auto& servicios = ServicesManager::Instance();
        servicios.InitServicios();
        RunFrames(5);
        return servicios;
    }
    // Adds a manager on a node of its own and runs a few frames, enough to reach the open form or
    // the end of the step. It gives no answer itself.
    ConsentManager& Start() {
        auto& manager = engine->persistentRoot().CreateChild("Consent").AddComponent<ConsentManager>();
        manager.GetConsentIfRequired();
        RunFrames(4);
        return manager;
    }
    // Looks the form up anew on each call and returns null when there is none, so the tests use it
    // both to answer the form and to check that it has closed.
    consent::ConsentFormPanel* Form() const {
        engine::Node* node = engine->FindNode("ConsentForm");
        return node ? node->GetComponent<consent::ConsentFormPanel>() : nullptr;
    }
    std::string AppPref(const char* key) const { return consent::ApplicationPreferences(*engine).GetString(key); }
    std::vector<nlohmann::json> Lines(const char* file) const { return testing_support::JsonLines(dir / "analytics" / file); }
    // Later lines overwrite earlier ones, so this is the last value sent; it is empty if the
    // property was never sent.
    std::string UserProperty(const std::string& name) const {
        std::string value;
        for (const auto& line : Lines("events.jsonl"))
            if (line.value("user_property", "") == name) value = line["value"];
        return value;
    }

    engine::LogCapture log;
};

TEST(ConsentChoiceTest, EachConsentTypeFollowsThePurposesItStandsFor) {
    struct Case {
        const char* purposes;
        bool adStorage, adUserData, adPersonalization, analyticsStorage;
    };
    // Position n of the string, counted from 1, is purpose n. The rows fit ad storage on 1, user
    // data on 1 with 7, personalisation on 3 with 4, and analytics storage on 1 with 8. So
    // "10000001000" grants the two storages, and "x1111111111" loses all that need purpose 1 and
    // keeps personalisation.
    for (const Case& c : {
             Case{"11111111111", true, true, true, true},
             Case{"00000000000", false, false, false, false},
             Case{"0000000000", false, false, false, false},   // ten zeros, the TCF v2.0 length: a refusal
             Case{"000", false, false, false, false},
             Case{"10000000000", true, false, false, false},   // storage alone is no personalised ads
             Case{"10000010000", true, true, false, false},
             Case{"00110000000", false, false, true, false},   // profiles without storage
             Case{"10000001000", true, false, false, true},
             Case{"1111111", true, true, true, false},         // too short to reach purpose 8
             Case{"x1111111111", false, false, true, false},  // only a 1 grants
         }) {
        SCOPED_TRACE(c.purposes);
        const ConsentChoice choice = ConsentChoice::FromPurposeConsents(c.purposes);
        EXPECT_EQ(choice.adStorage, c.adStorage);
        EXPECT_EQ(choice.adUserData, c.adUserData);
        EXPECT_EQ(choice.adPersonalization, c.adPersonalization);
        EXPECT_EQ(choice.analyticsStorage, c.analyticsStorage);
    }
}

TEST_F(ConsentManagerTest, FirstRunShowsTheFormAndAcceptAllGrantsEverything) {
    auto& servicios = StartServices();
    auto& manager = Start();
    ASSERT_NE(Form(), nullptr);
    EXPECT_FALSE(manager.ConsetCheck);
    EXPECT_TRUE(manager.PrivacyOptionsRequirement);
    EXPECT_EQ(manager.paso(), "shown");
    // Thirty more frames without an answer: the step must not finish by itself while the form is
    // open.
    RunFrames(30);
    EXPECT_FALSE(manager.ConsetCheck) << "start-up waits for the player";

    Form()->AcceptAll();
    RunFrames(3);
    EXPECT_TRUE(manager.ConsetCheck);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_TRUE(log.Contains("consent OK"));
    EXPECT_EQ(AppPref(consent::tcf::PURPOSE_CONSENTS), "11111111111");
    EXPECT_FALSE(AppPref(consent::tcf::TC_STRING).empty());
    const analytics::ConsentMap all{{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                                    {ConsentType::AdStorage, ConsentStatus::Granted},
                                    {ConsentType::AdPersonalization, ConsentStatus::Granted},
                                    {ConsentType::AdUserData, ConsentStatus::Granted}};
    // Compares whole maps, so a type left out fails as surely as one with the wrong status.
    EXPECT_EQ(servicios.service()->consent(), all);
    EXPECT_TRUE(servicios.service()->analyticsCollectionEnabled());
    EXPECT_EQ(UserProperty("allow_personalized_ads"), "true");
}

TEST_F(ConsentManagerTest, RejectAllDeniesEverythingAndTurnsCollectionOff) {
    auto& servicios = StartServices();
    auto& manager = Start();
    ASSERT_NE(Form(), nullptr);
    Form()->RejectAll();
    RunFrames(3);
    EXPECT_TRUE(manager.ConsetCheck);
    EXPECT_EQ(AppPref(consent::tcf::PURPOSE_CONSENTS), "00000000000");
    for (const auto& [type, status] : servicios.service()->consent()) EXPECT_EQ(status, ConsentStatus::Denied);
    // The loop above would pass on an empty map; the size shows that all four denials were really
    // applied.
    EXPECT_EQ(servicios.service()->consent().size(), 4u);
    EXPECT_FALSE(servicios.service()->analyticsCollectionEnabled());
}

TEST_F(ConsentManagerTest, ChoicesPageGrantsOnlyTheSwitchedPurposes) {
    auto& servicios = StartServices();
    auto& manager = Start();
    ASSERT_NE(Form(), nullptr);
    Form()->ShowChoices();
    EXPECT_EQ(Form()->page(), 1);
    // Purposes count from 1, so these two switches set the first and eighth of the eleven
    // characters checked below.
    Form()->SetPurpose(1, true);
    Form()->SetPurpose(8, true);
    Form()->Confirm();
    RunFrames(3);
    EXPECT_TRUE(manager.ConsetCheck);
    EXPECT_EQ(AppPref(consent::tcf::PURPOSE_CONSENTS), "10000001000");
    const auto& given = servicios.service()->consent();
    EXPECT_EQ(given.at(ConsentType::AdStorage), ConsentStatus::Granted);
    EXPECT_EQ(given.at(ConsentType::AnalyticsStorage), ConsentStatus::Granted);
    EXPECT_EQ(given.at(ConsentType::AdPersonalization), ConsentStatus::Denied);
    EXPECT_EQ(given.at(ConsentType::AdUserData), ConsentStatus::Denied);
    // Collection is on although two of the four types are denied; refusing everything, as in the
    // test before, turns it off.
    EXPECT_TRUE(servicios.service()->analyticsCollectionEnabled());
    EXPECT_EQ(UserProperty("allow_personalized_ads"), "false");
}

TEST_F(ConsentManagerTest, ConsentFromAnEarlierRunIsLoadedButNotAskedAgain) {
    {
        Start();
        ASSERT_NE(Form(), nullptr);
        Form()->AcceptAll();
        RunFrames(3);
    }
    // A new engine over the same stored preferences, as if the game had been started again. The
    // first run had no services, so no consent map can come from there.
    StartEngine();
    auto& servicios = StartServices();
    auto& manager = Start();
    EXPECT_TRUE(manager.ConsetCheck);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(manager.paso(), "done");
    EXPECT_TRUE(servicios.service()->consent().empty()) << "the consent is applied only after a form";
}

TEST_F(ConsentManagerTest, RemoteSwitchSkipsTheFormOnlyWhileTheServiceIsReady) {
    Remote(R"({"show_consent": false})");
    {
        auto& manager = Start();  // the service is not started: the switch is not read
        EXPECT_NE(Form(), nullptr);
        EXPECT_FALSE(manager.ConsetCheck);
    }
    // The second half repeats the setup with the service running. The switch is set again because
    // the restarted engine has settings of its own.
    StartEngine();
    Remote(R"({"show_consent": false})");
    StartServices();
    auto& manager = Start();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_TRUE(manager.ConsetCheck);
    // Skipping the form does not clear the privacy requirement, so the two must not be derived
    // from each other.
    EXPECT_TRUE(manager.PrivacyOptionsRequirement);
}

TEST_F(ConsentManagerTest, SettingsDecideWhatTheSdkReports) {
    struct Case {
        const char* status;
        const char* privacy;
        bool formAvailable;
        bool formShown;
        bool privacyRequirement;
    };
    // The form needs both the status "required" and an available form. The privacy requirement is
    // separate: it holds for "unknown" as well as "required", and also in the last row, where no
    // form can be shown.
    for (const Case& c : {
             Case{"required", "required", true, true, true},
             Case{"required", "unknown", true, true, true},
             Case{"required", "not_required", true, true, false},
             Case{"not_required", "not_required", true, false, false},
             Case{"obtained", "required", true, false, true},
             Case{"required", "required", false, false, true},
         }) {
        SCOPED_TRACE(std::string(c.status) + " " + c.privacy + (c.formAvailable ? " form" : " no form"));
        // A new engine for each row, so that settings and an open form from the row before do not
        // carry over.
        StartEngine();
        Set("consent.status", c.status);
        Set("consent.privacy_options", c.privacy);
        Set("consent.form_available", c.formAvailable);
        auto& manager = Start();
        EXPECT_EQ(Form() != nullptr, c.formShown);
        // With no form to wait for, the step has to finish at once, otherwise start-up would hang.
        EXPECT_EQ(manager.ConsetCheck, !c.formShown);
        EXPECT_EQ(manager.PrivacyOptionsRequirement, c.privacyRequirement);
    }
}

TEST_F(ConsentManagerTest, EveryFailingStepEndsTheStepAndNamesIt) {
    struct Case {
        const char* setting;
        const char* when;
        const char* reported;  // the non-fatal report, for failures at once
        bool privacyRequirement;
    };
    // A failed update leaves the privacy requirement false, while failures of the later load and
    // show steps find it already true. A failure at once is expected as a non-fatal report, and
    // one on completion only in the error log.
    for (const Case& c : {
             Case{"consent.fail_update", "at_once", "Consent information update Error: the update step failed", false},
             Case{"consent.fail_update", "on_completion", nullptr, false},
             Case{"consent.fail_load", "at_once", "Consent form load Error: the load step failed", true},
             Case{"consent.fail_load", "on_completion", nullptr, true},
             Case{"consent.fail_show", "at_once", "Consent form show Error: the show step failed", true},
             Case{"consent.fail_show", "on_completion", nullptr, true},
         }) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.when);
        StartEngine();
        // The rows share one folder. Without this, reports from an earlier row would break the
        // check for exactly one, and the log is cleared further down for the same reason.
        std::filesystem::remove_all(dir / "analytics");
        Remote("{}");
        Set(c.setting, c.when);
        log.Clear();
        // The analytics service has to run before the step starts, as the reports checked below
        // are read from its folder.
        auto& servicios = StartServices();
        auto& manager = Start();
        EXPECT_TRUE(manager.ConsetCheck);
        EXPECT_EQ(manager.PrivacyOptionsRequirement, c.privacyRequirement);
        EXPECT_EQ(Form(), nullptr);
        EXPECT_FALSE(log.Contains("consent OK"));
        EXPECT_TRUE(servicios.service()->consent().empty());
        const auto reports = Lines("nonfatal.jsonl");
        if (c.reported) {
            ASSERT_EQ(reports.size(), 1u);
            // rfind() with position 0 tests for a prefix, so the message may go on after the
            // expected text.
            EXPECT_EQ(reports[0]["message"].get<std::string>().rfind(c.reported, 0), 0u) << reports[0]["message"];
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty()) << "a failed completion is logged";
        }
    }
}

TEST_F(ConsentManagerTest, DumpShowsTheStepsPublicFields) {
    auto& manager = Start();
    nlohmann::json state;
    manager.ExposeState(state);
    // The dump is taken while the form is open: the step is unfinished, but the privacy
    // requirement is already known.
    EXPECT_EQ(state["ConsetCheck"], false);
    EXPECT_EQ(state["PrivacyOptionsRequirement"], true);
    EXPECT_EQ(state["paso"], "shown");
}

}  // namespace
