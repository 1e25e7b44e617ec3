// The online menu and its ticket menu on a headless engine with the house ad network: the
// three states of the ticket menu, a whole video bringing the tickets back to 3, a video
// closed early, the analytics event, the back key, and screenshots for a person to look at.
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "platform/ads/mobile_ads.h"
#include "services/ads_control.h"
#include "services/services_manager.h"
#include "shell/menu_juego_online.h"
#include "shell/menu_tickets.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/text_fit.h"
#include "ui/modal_panel.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

using shell::MenuTickets;
using Estado = shell::MenuTickets::Estado;

// It ends in a slash so that callers can append the rest of a node path directly.
constexpr const char* kContenido = "MainCanvas/SafeArea/Contenido/";

// Starts the services and the ad network with short, fixed times, then opens the online menu. The
// waits in the tests are worked out from these times: 0.5 s to load a video and 2 s to play it.
class OnlineMenuTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The times are set before the services and ads start, so that start-up already runs with
        // them.
        Set("ads.init_seconds", 0.2);
        Set("ads.load_seconds", 0.5);
        Set("ads.video.seconds", 2.0);
        services::ServicesManager::Instance().InitServicios();
        data::GlobalDataManager::Instance();
        RunFrames(5);
        auto& ads = services::AdsControl::Instance();
        ads.InitAdsControl();
        // Twice the 0.2 s start-up time, so the SDK is ready before the screen opens.
        RunSeconds(0.4);
        ASSERT_TRUE(ads.adsSdkInit());
        // An empty main menu is enough here; it gives the back key a screen to lead to.
        engine->screens().Register(ui::screen::kMenu, [](engine::Node&) {});
        OpenScreen(ui::screen::kOnlineMenu, shell::BuildJuegoOnlineMenu);
    }
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)) << name; }
    MenuTickets& Menu() { return *engine->FindNode("MainCanvas/MenuTickets")->GetComponent<MenuTickets>(); }
    // Checks that the node is shown, because calling Click on the component directly does not go
    // through a tap on the screen. A failed ASSERT leaves only this helper, and the calling test
    // continues.
    void Click(const std::string& path) {
        auto* node = engine->FindNode(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path;
        node->GetComponent<engine::Button>()->Click();
        RunFrames(1);
    }
    std::string TicketsShown() {
        return engine->FindNode(std::string(kContenido) + "Tickets/Icono/Valor")->GetComponent<engine::Label>()->text();
    }
    void OpenTickets() { Click(std::string(kContenido) + "BotonTickets"); }
    void WatchVideo() {
        Click("MainCanvas/MenuTickets/Caja/Panel/BotonReward");
        // 0.3 s is well short of the 2 s video, so its node must still exist at the check below.
        RunSeconds(0.3);  // the press, then the video
        ASSERT_NE(engine->FindNode("RewardedVideo"), nullptr);
    }
    // Reads the events from the analytics file and checks the parameters of each GetReward on the
    // way. The value is 3 for a video closed early as well, so it does not show what the player
    // received.
    int GetRewardEvents() {
        int count = 0;
        for (const auto& json : testing_support::JsonLines(dir / "analytics" / "events.jsonl")) {
            if (json.value("event", "") != "GetReward") continue;
            EXPECT_EQ(json["params"]["reward"], "ticket");
            EXPECT_EQ(json["params"]["value"], 3);
            ++count;
        }
        return count;
    }
    void Shot(const std::string& name) { EngineTest::Shot(name, 0); }
};

// The reward sets the tickets to 3 and does not add to them: both 0 and 2 end at 3. The count
// changes when the video ends, before it is closed, while the menu stays open until its animation
// has run.
TEST_F(OnlineMenuTest, AWholeVideoBringsTheTicketsBackToThree) {
    for (const int before : {0, 2}) {
        SCOPED_TRACE("tickets before: " + std::to_string(before));
        data::GlobalDataManager::SetTickets(before);
        // The count was set directly in the data, so the screen is told to show it before the
        // label is read.
        engine->FindNode(shell::MenuJuegoOnline::kNombreNodo)->GetComponent<shell::MenuJuegoOnline>()->MostrarTickets();
        EXPECT_EQ(TicketsShown(), std::to_string(before));

        OpenTickets();
        EXPECT_EQ(Menu().estado(), Estado::Esperando);
        // Just over the 0.5 s load time, so the menu goes from waiting to ready.
        RunSeconds(0.6);
        EXPECT_EQ(Menu().estado(), Estado::Listo);
        WatchVideo();
        EXPECT_EQ(engine->time().timeScale, 0);
        // With the 0.3 s from WatchVideo this makes 2.3 s, past the end of the 2 s video.
        RunSeconds(2.0);
        EXPECT_EQ(data::GlobalDataManager::Tickets(), 3);
        EXPECT_EQ(Menu().estado(), Estado::Recompensa);
        EXPECT_EQ(TicketsShown(), "3");
        RunSeconds(3.0);  // the animation waits for the close: scaled time stands still
        EXPECT_TRUE(Menu().node().activeSelf());
        Click("RewardedVideo/Content/Header/Close");
        EXPECT_EQ(engine->time().timeScale, 1);
        // The two checks place the end of the animation between about 1.4 s and 1.6 s after the
        // video is closed. Time runs normally again from that point.
        RunSeconds(1.4);
        EXPECT_TRUE(Menu().node().activeSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(Menu().node().activeSelf());
    }
    EXPECT_EQ(GetRewardEvents(), 2);
    EXPECT_EQ(engine->preferences().GetInt(data::pref::TICKETS), 3);
}

// The video is closed after about 1.3 s of its 2 s, so the tickets stay at 1. The event is sent
// all the same, and a new load starts at once.
TEST_F(OnlineMenuTest, AVideoClosedEarlyChangesNothingButStillSendsGetReward) {
    data::GlobalDataManager::SetTickets(1);
    OpenTickets();
    RunSeconds(0.6);
    WatchVideo();
    RunSeconds(1.0);
    Click("RewardedVideo/Content/Header/Close");
    EXPECT_EQ(data::GlobalDataManager::Tickets(), 1);
    EXPECT_EQ(Menu().estado(), Estado::Listo);  // the button stays, a new video is asked for
    EXPECT_EQ(GetRewardEvents(), 1);
    EXPECT_TRUE(services::AdsControl::Instance().rewardedLoading());

    // Pressed again before the new video is there: a forced load is in flight, nothing happens.
    Click("MainCanvas/MenuTickets/Caja/Panel/BotonReward");
    RunSeconds(0.3);
    EXPECT_EQ(engine->FindNode("RewardedVideo"), nullptr);
    EXPECT_EQ(Menu().estado(), Estado::Listo);
    // Together with the 0.3 s above this passes the 0.5 s load time, so the next press finds a
    // video.
    RunSeconds(0.5);
    WatchVideo();  // the new one plays
}

// With a fill rate of 0 no video ever arrives. The menu keeps waiting and makes no further request
// by itself: after 3 s the count is still 1, and only showing the menu again raises it to 2.
TEST_F(OnlineMenuTest, WithoutFillTheMenuWaitsAndAsksAgainEachTimeItIsShown) {
    Set("ads.fill_rate", 0.0);
    OpenTickets();
    RunSeconds(3.0);
    EXPECT_EQ(Menu().estado(), Estado::Esperando);
    nlohmann::json state;
    Menu().ExposeState(state);
    EXPECT_EQ(state["wait"], true);
    EXPECT_EQ(state["BotonReward"], false);
    Click("MainCanvas/MenuTickets/Caja/BotonCerrar");
    EXPECT_FALSE(Menu().node().activeSelf());
    const auto requests = [&] {
        return services::AdsControl::Instance().sdk().State()["adUnits"][0]["requests"].get<int>();
    };
    EXPECT_EQ(requests(), 1);
    OpenTickets();
    EXPECT_EQ(requests(), 2);
}

TEST_F(OnlineMenuTest, TheBackKeyClosesTheTicketMenuFirstThenLeadsToTheMainMenu) {
    OpenTickets();
    engine->input().PushBack();
    RunFrames(1);
    EXPECT_FALSE(Menu().node().activeSelf());
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kOnlineMenu);
    engine->input().PushBack();
    // A second frame is run here because this press changes the screen, while the first press only
    // hid a panel.
    RunFrames(2);
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kMenu);
}

TEST_F(OnlineMenuTest, EveryTextFitsInEveryLanguage) {
    // The ticket menu is activated so that its texts are laid out and measured along with those of
    // the screen behind it.
    Menu().node().SetActive(true);
    RunFrames(2);
    for (const auto& line : testing_support::TextsThatDoNotFit(*engine->screens().currentRoot())) ADD_FAILURE() << line;
}

TEST_F(OnlineMenuTest, Screenshots) {
    data::GlobalDataManager::SetTickets(1);
    engine->FindNode(shell::MenuJuegoOnline::kNombreNodo)->GetComponent<shell::MenuJuegoOnline>()->MostrarTickets();
    RunFrames(2);
    Shot("online_menu.png");
    OpenTickets();
    // The pictures follow the load time: 0.3 s after opening the menu still waits, and 0.5 s later
    // the video is ready. The last one is taken 0.6 s after the close, while the reward animation
    // is still running.
    RunSeconds(0.3);
    Shot("tickets_menu_waiting.png");
    RunSeconds(0.5);
    Shot("tickets_menu_ready.png");
    WatchVideo();
    RunSeconds(2.0);
    Click("RewardedVideo/Content/Header/Close");
    RunSeconds(0.6);
    Shot("tickets_menu_reward.png");
}

}  // namespace
