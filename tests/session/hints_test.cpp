// Hints on the real solo screen with the house ad network: the button's badges and its two
// animations, a hint from the stock (every face for 3 s of real time, timers stopped, found
// cards grey, a half-made move dropped), the hint panel with no stock (waiting, a whole video,
// a video closed early, the remote "hint_reward"), and screenshots for a person to look at.
#include "engine/ui/animator.h"
#include "platform/ads/mobile_ads.h"
#include "platform/analytics/analytics_service.h"
#include "services/ads_control.h"
#include "session/boton_hint.h"
#include "session/menu_hint.h"
#include "tests/session/solo_fixture.h"
#include "tests/support/text_fit.h"
#include "ui/modal_panel.h"

#include <filesystem>

namespace solo_test {
namespace {

constexpr const char* kLupa = "MainCanvas/SafeArea/Encabezado/Booster_Lupa";
constexpr const char* kPanel = "MainCanvas/MenuHint";

class HintsTest : public SoloTest {
protected:
    void SetUp() override {
        SoloTest::SetUp();
        Set("ads.init_seconds", 0.2);
        Set("ads.load_seconds", 0.5);
        Set("ads.video.seconds", 2.0);
        auto& ads = services::AdsControl::Instance();
        ads.InitAdsControl();
        RunSeconds(0.4);
        ASSERT_TRUE(ads.adsSdkInit());
        listaRapida = Lista(6, {{"filas", 4}, {"columnas", 3}});
    }
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)) << name; }
    void OpenWithHints(int hints) {
        data::GlobalDataManager::SetHints(hints);
        Open("rapido", "1");
    }
    session::BotonHint& Boton() { return *engine->FindNode(kLupa)->GetComponent<session::BotonHint>(); }
    session::MenuHint& Menu() { return *engine->FindNode(kPanel)->GetComponent<session::MenuHint>(); }
    void PressHint() { TapNode(kLupa); }
    std::string Clip() {
        const auto* clip = engine->FindNode(kLupa)->GetComponent<engine::Animator>()->currentClip();
        return clip ? clip->name() : "";
    }
    std::map<int, std::vector<board::MemoryCard*>> Pairs() {
        std::map<int, std::vector<board::MemoryCard*>> pairs;
        for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
        return pairs;
    }
    int FacesShown() {
        int n = 0;
        for (board::MemoryCard* card : Board()->Cards())
            if (card->shownImage() == card->imagen) ++n;
        return n;
    }
    void Shot(const std::string& name) { EngineTest::Shot(name, 0); }
    void WatchWholeVideo() {
        TapNode(std::string(kPanel) + "/Caja/BotonReward");
        RunSeconds(0.3);
        ASSERT_NE(engine->FindNode("RewardedVideo"), nullptr);
        RunSeconds(2.0);
        TapNode("RewardedVideo/Content/Header/Close");
        RunFrames(2);
    }
};

TEST_F(HintsTest, TheButtonShowsTheStockOrThePlus) {
    OpenWithHints(2);
    EXPECT_TRUE(Visible(std::string(kLupa) + "/Contador"));
    EXPECT_FALSE(Visible(std::string(kLupa) + "/Suma"));
    EXPECT_EQ(Text(std::string(kLupa) + "/Contador/Numero"), "2");
    Shot("hint_button_stock.png");
    OpenWithHints(0);
    EXPECT_FALSE(Visible(std::string(kLupa) + "/Contador"));
    EXPECT_TRUE(Visible(std::string(kLupa) + "/Suma"));
    Shot("hint_button_plus.png");
}

TEST_F(HintsTest, AHintFromTheStockShowsEveryFaceForThreeSecondsOfRealTime) {
    OpenWithHints(2);
    auto pairs = Pairs();
    auto it = pairs.begin();
    TapCard(*it->second[0]);
    TapCard(*it->second[1]);
    RunSeconds(1.0);  // one pair found
    PressHint();
    const float tiempo = Lm()->TiempoSegundos;
    EXPECT_EQ(data::GlobalDataManager::Hints(), 1);
    EXPECT_EQ(Text(std::string(kLupa) + "/Contador/Numero"), "1");
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Pausado);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(FacesShown(), static_cast<int>(Board()->Cards().size()));
    for (board::MemoryCard* found : it->second) EXPECT_EQ(found->tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    RunSeconds(0.3);  // the faces have turned
    Shot("hint_display.png");
    engine->input().PushBack();  // does nothing during the display
    RunSeconds(2.6);
    EXPECT_FALSE(Visible(kPausa));
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Pausado);
    EXPECT_FLOAT_EQ(Lm()->TiempoSegundos, tiempo);
    RunSeconds(0.2);
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Activo);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Activo);
    EXPECT_EQ(FacesShown(), 2);  // only the pair found
}

TEST_F(HintsTest, AMismatchTurnsBackDuringTheDisplayAndAHalfMoveIsDropped) {
    OpenWithHints(2);
    auto pairs = Pairs();
    auto a = pairs.begin(), b = std::next(a);
    TapCard(*a->second[0]);
    TapCard(*b->second[0]);  // a miss: its own timer turns it back in scaled time
    PressHint();
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Pausado);
    RunSeconds(1.5);
    // The pair has turned back during the display and shows its backs until it ends.
    EXPECT_TRUE(Lm()->mostrandoHint());
    EXPECT_FALSE(a->second[0]->isTurned);
    EXPECT_NE(a->second[0]->shownImage(), a->second[0]->imagen);
    EXPECT_NE(b->second[0]->shownImage(), b->second[0]->imagen);
    EXPECT_EQ(FacesShown(), static_cast<int>(Board()->Cards().size()) - 2);
    RunSeconds(1.6);
    EXPECT_EQ(FacesShown(), 0);

    // The first card of a move, turned before the next hint, is face down after it.
    TapCard(*a->second[0]);
    PressHint();
    RunSeconds(3.1);
    EXPECT_FALSE(a->second[0]->isTurned);
    EXPECT_EQ(FacesShown(), 0);
    TapCard(*b->second[0]);
    EXPECT_TRUE(b->second[0]->isTurned);
    EXPECT_FALSE(a->second[0]->isTurned);  // a new move, not a miss with the dropped card
    EXPECT_EQ(Board()->Jugador[0].Movimientos, 1);
}

TEST_F(HintsTest, WithNoStockThePanelWaitsForAVideoThatGivesThreeHints) {
    OpenWithHints(0);
    PressHint();
    ASSERT_TRUE(Visible(kPanel));
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Pausado);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_TRUE(Visible(std::string(kPanel) + "/Caja/wait"));
    EXPECT_FALSE(Visible(std::string(kPanel) + "/Caja/BotonReward"));
    EXPECT_EQ(Text(std::string(kPanel) + "/Caja/Premio/HintCant"), "X3");
    const std::string tiempo = Display("Tiempo");
    RunSeconds(2.0);
    EXPECT_EQ(Display("Tiempo"), tiempo);  // the timers stand still while the panel is open
    EXPECT_TRUE(Visible(std::string(kPanel) + "/Caja/BotonReward"));
    Shot("hint_panel.png");
    for (const auto& line : testing_support::TextsThatDoNotFit(*engine->screens().currentRoot())) ADD_FAILURE() << line;

    WatchWholeVideo();
    EXPECT_EQ(data::GlobalDataManager::Hints(), 3);
    EXPECT_EQ(Text(std::string(kLupa) + "/Contador/Numero"), "3");
    EXPECT_TRUE(Boton().animSuma);
    EXPECT_EQ(Clip(), "Suma");
    EXPECT_FALSE(Visible(kPanel));
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Activo);
    EXPECT_EQ(engine->time().timeScale, 1);
    RunSeconds(2.1);
    EXPECT_FALSE(Boton().animSuma);
    const auto events = Events("GetReward");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["reward"], "hint");
    EXPECT_EQ(events[0]["params"]["value"], 3);

    PressHint();  // the new stock: a hint, no panel
    EXPECT_EQ(data::GlobalDataManager::Hints(), 2);
    EXPECT_FALSE(Visible(kPanel));
}

TEST_F(HintsTest, AVideoClosedEarlyKeepsThePanelOpenAndTheBackKeyClosesIt) {
    OpenWithHints(0);
    PressHint();
    RunSeconds(0.6);
    TapNode(std::string(kPanel) + "/Caja/BotonReward");
    RunSeconds(1.0);
    TapNode("RewardedVideo/Content/Header/Close");
    RunFrames(2);
    EXPECT_EQ(data::GlobalDataManager::Hints(), 0);
    EXPECT_TRUE(Visible(kPanel));
    EXPECT_TRUE(Visible(std::string(kPanel) + "/Caja/BotonReward"));
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Pausado);
    EXPECT_EQ(Events("GetReward").size(), 1u);  // sent at the press, whatever the outcome
    engine->input().PushBack();
    RunFrames(2);
    EXPECT_FALSE(Visible(kPanel));
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Activo);
}

TEST_F(HintsTest, TheRemoteHintRewardSetsWhatAVideoGives) {
    // The fixture's remote values are fetched once, without "hint_reward": the service's own
    // value for it says 5.
    auto& servicios = services::ServicesManager::Instance();
    servicios.service()->remoteConfig().SetDefaults({{"hint_reward", 5}}, nullptr);
    RunFrames(2);
    ASSERT_EQ(servicios.RemoteLong("hint_reward", 3), 5);
    OpenWithHints(0);
    PressHint();
    RunSeconds(0.6);
    EXPECT_EQ(Text(std::string(kPanel) + "/Caja/Premio/HintCant"), "X5");
    WatchWholeVideo();
    EXPECT_EQ(data::GlobalDataManager::Hints(), 5);
}

TEST_F(HintsTest, TheReminderPlaysWhileTheGameRuns) {
    OpenWithHints(0);
    RunSeconds(9.5);
    EXPECT_NE(Clip(), "Recordatorio");
    RunSeconds(5.0);  // 10 to 14 s after the start
    EXPECT_EQ(Clip(), "Recordatorio");
}

}  // namespace
}  // namespace solo_test
