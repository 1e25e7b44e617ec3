/*
 * Drives the update prompt through its states on a headless engine, with the store's answer read
 * from a JSON file and the current time fixed by the test. Offer has to come before Open, because
 * the check runs during the frames that Open draws. The state and the panel are compared after
 * those frames. The postponed version and its moment are kept in the engine's preferences, so they
 * carry over from one opened screen to the next within a test.
 */
#include "shell/update_manager.h"

#include "data/binary_date.h"
#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "platform/appstore/app_update_info.h"
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using data::LocalDateTime;
using shell::enmEstadoUpdateApp;
using shell::UpdateManager;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr std::int64_t DAY = LocalDateTime::TICKS_PER_DAY;
const LocalDateTime kDay0 = *LocalDateTime::FromCivil({2026, 12, 1, 10, 0, 0, 0});

// Takes fractions too: Day(7.01) is 7 days and about 14 minutes after kDay0. The cast drops
// anything smaller than a tick.
LocalDateTime Day(double days) { return LocalDateTime(kDay0.ticks() + static_cast<std::int64_t>(days * DAY)); }

class UpdateManagerTest : public testing_support::EngineTest {
protected:
    // A second call overwrites the same file, so the next Open sees the new answer. A failed
    // assertion here returns from this helper only, and the test goes on.
    void Offer(const std::string& json) {
        WriteFile(dir / "update.json", json);
        ASSERT_TRUE(engine->settings().Set("appstore.update_info_url", "file://" + (dir / "update.json").string()));
    }
    /// An update manager with its hidden panel on a fresh screen, checked at `now`.
    UpdateManager& Open(LocalDateTime now) {
        OpenScreen("Splash", [](engine::Node&) {});
        engine::Node& root = *engine->screens().currentRoot();
        engine::Node& panel = root.CreateChild("MenuUpdate");
        panel.SetActive(false);
        auto& manager = root.AddComponent<UpdateManager>();
        // The panel and the clock are set before the frames below, so the manager has both by the
        // time it checks.
        manager.MenuUpdate = &panel;
        manager.ahora = [now] { return now; };
        RunFrames(3);
        return manager;
    }
    // Needs a screen from Open, because the node found is used without a null check. The search
    // goes by name and has to find the panel while it is hidden too.
    bool PanelShown() const { return engine->FindNode("MenuUpdate")->activeSelf(); }
};

// The limit is strict: at exactly 7 days version 57 is still held back, and one second later it is
// due. The wait belongs to the postponed version, so 58 is due on day 1 although 57 is not.
TEST(UpdatePromptDueTest, APostponedVersionWaitsSevenDays) {
    struct Case {
        const char* name;
        std::int32_t lastVersionCode;
        std::optional<LocalDateTime> postponed;
        std::int32_t available;
        LocalDateTime now;
        bool due;
    };
    for (const Case& c : {
             Case{"first run: nothing stored", 0, std::nullopt, 57, kDay0, true},
             Case{"day 0, just postponed", 57, kDay0, 57, kDay0, false},
             Case{"day 1", 57, kDay0, 57, Day(1), false},
             Case{"day 6", 57, kDay0, 57, Day(6), false},
             Case{"exactly 7 days", 57, kDay0, 57, Day(7), false},
             Case{"day 7 and a second", 57, kDay0, 57, Day(7 + 1.0 / 86400), true},
             Case{"a newer version on day 1", 57, kDay0, 58, Day(1), true},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateManager::PromptDue(c.lastVersionCode, c.postponed, c.available, c.now), c.due);
    }
}

TEST_F(UpdateManagerTest, PostponingVersion57HidesItForSevenDaysAndNotVersion58) {
    Offer(R"({"availability": "available", "available_version_code": 57, "staleness_days": 2, "priority": 1})");
    {
        // The block ends the use of this reference before the later calls to Open load another
        // screen.
        auto& manager = Open(kDay0);
        EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::ActualizacionDisponible);
        EXPECT_EQ(manager.availableVersionCode, 57);
        EXPECT_TRUE(PanelShown());
        // Cancelling is what stores the version and the moment, taken from the fixed clock, so the
        // date read back below must equal kDay0 exactly.
        manager.CancelUpdate();
        EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Cancelado);
        EXPECT_FALSE(PanelShown());
    }
    // Flushed at once: the stored file holds the version and the moment.
    const auto stored = nlohmann::json::parse(ReadFile(engine->preferences().file()));
    EXPECT_EQ(stored[data::pref::LAST_VERSION_CODE], 57);
    EXPECT_EQ(data::ParseBinaryDateText(stored[data::pref::LAST_UPADATE_DATE].get<std::string>()), kDay0);
    // The text for this moment is a negative number; the round trip above would not show a change
    // of sign convention made on both sides.
    EXPECT_EQ(stored[data::pref::LAST_UPADATE_DATE].get<std::string>()[0], '-');

    // The file still offers 57, so only the stored postponement can end these checks without a
    // prompt.
    for (double day : {1.0, 6.0}) {
        SCOPED_TRACE(day);
        auto& manager = Open(Day(day));
        EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Finalizado);
        EXPECT_FALSE(PanelShown());
    }
    EXPECT_EQ(Open(Day(7.01)).EstadoUpdate, enmEstadoUpdateApp::ActualizacionDisponible);
    EXPECT_TRUE(PanelShown());
    // Day 1 lies inside the seven days in which 57 stayed hidden above, so it is the higher code
    // that brings the panel back.
    Offer(R"({"availability": "available", "available_version_code": 58})");
    EXPECT_EQ(Open(Day(1)).EstadoUpdate, enmEstadoUpdateApp::ActualizacionDisponible);
    EXPECT_TRUE(PanelShown());
}

// Whatever goes wrong with the read, the check must end in the same state as when there is nothing
// to install, with the panel hidden.
TEST_F(UpdateManagerTest, NoUpdateOrAFailedReadEndsTheCheck) {
    struct Case {
        const char* name;
        std::string url;
        std::string body;
    };
    // Taken from the running build, so the last case offers exactly the installed code, which must
    // not count as an update.
    const std::string installed = std::to_string(appstore::InstalledVersionCode());
    for (const Case& c : {
             Case{"no URL", "", ""},
             Case{"missing file", "file:///nonexistent/update.json", ""},
             Case{"unreachable host", "http://127.0.0.1:1/update.json", ""},
             Case{"not JSON", "update.json", "<html>"},
             Case{"a number where the version code goes", "update.json", R"({"available_version_code": "58"})"},
             Case{"unknown availability", "update.json", R"({"availability": "soon", "available_version_code": 58})"},
             Case{"not available", "update.json", R"({"availability": "not_available", "available_version_code": 58})"},
             Case{"the installed version", "update.json", R"({"available_version_code": )" + installed + "}"},
         }) {
        SCOPED_TRACE(c.name);
        // Replaces the engine of SetUp or of the previous case. The data folder stays the same, so
        // the URL is set again for each case.
        StartEngine();
        // The bare name "update.json" only marks the cases that have a body; Offer writes that
        // body and sets the full file URL. Other URLs are used as they stand, the empty one
        // included.
        if (c.url == "update.json")
            Offer(c.body);
        else
            ASSERT_TRUE(engine->settings().Set("appstore.update_info_url", c.url));
        auto& manager = Open(kDay0);
        // With the three frames of Open this makes five, within which a failed read has to end the
        // check.
        RunFrames(2);
        EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Finalizado);
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(UpdateManagerTest, TheImmediateFlowOpensTheStoreAndEndsWhenClosed) {
    // Without a stated availability the store offers any version above the installed one.
    Offer(R"({"available_version_code": )" + std::to_string(appstore::InstalledVersionCode() + 1) + "}");
    auto& manager = Open(kDay0);
    ASSERT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::ActualizacionDisponible);
    manager.StartUpdate();
    EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Actualizando);
    RunFrames(5);
    engine::Node* flow = engine->FindNode("AppUpdateFlow");
    ASSERT_NE(flow, nullptr);
    // The cast holds because the fixture creates its engine with a HeadlessBackend.
    const auto& backend = static_cast<const engine::HeadlessBackend&>(engine->backend());
    EXPECT_EQ(backend.lastOpenedURL(), engine->settings().GetString("appstore.store_url"));
    EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Actualizando) << "waits for the player";
    flow->GetComponent<appstore::ImmediateUpdatePanel>()->Close();
    // These frames let the manager notice the closed panel. The flow node is gone afterwards, so
    // the pointer must not be used again.
    RunFrames(2);
    EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Finalizado);
    EXPECT_EQ(engine->FindNode("AppUpdateFlow"), nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine->preferences().GetInt(data::pref::LAST_VERSION_CODE), 0) << "updating postpones nothing";

    manager.StartUpdate();  // in any other state it does nothing
    EXPECT_EQ(manager.EstadoUpdate, enmEstadoUpdateApp::Finalizado);
}

// The stored version equals the offered one, so only the date could hold the prompt back.
// "yesterday" does not parse as a stored date, and the prompt is due.
TEST_F(UpdateManagerTest, ADamagedPostponingDateCountsAsNone) {
    Offer(R"({"availability": "available", "available_version_code": 57})");
    engine->preferences().SetInt(data::pref::LAST_VERSION_CODE, 57);
    engine->preferences().SetString(data::pref::LAST_UPADATE_DATE, "yesterday");
    EXPECT_EQ(Open(kDay0).EstadoUpdate, enmEstadoUpdateApp::ActualizacionDisponible);
}

TEST_F(UpdateManagerTest, DumpShowsTheState) {
    // Nothing is offered here, so the check ends without an update and the version code stays 0.
    // The state is dumped by its name, not as a number.
    auto& manager = Open(kDay0);
    nlohmann::json state;
    manager.ExposeState(state);
    EXPECT_EQ(state["EstadoUpdate"], "Finalizado");
    EXPECT_EQ(state["availableVersionCode"], 0);
}

}  // namespace
