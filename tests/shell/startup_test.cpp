// The start-up screens through the game's own screen registry: the first run's age screen, the
// consent form, the progress bar, the update prompt and the way to the main menu.
#include "app/lib/screens.h"
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "decks/content_manager.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/snap_scroll.h"
#include "engine/ui/toggle.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/tcf_keys.h"
#include "platform/i18n/localization.h"
#include "services/ads_control.h"
#include "services/consent_manager.h"
#include "services/services_manager.h"
#include "shell/age_slider.h"
#include "shell/first_open_menu.h"
#include "shell/sound_manager.h"
#include "shell/splash_screen.h"
#include "shell/update_manager.h"
#include "tests/support/engine_fixture.h"
#include "util/barra.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace {

using shell::FirstOpenMenu;
using shell::SplashScreen;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The prefixes end in a slash so that a control's name can be appended directly.
constexpr const char* kFormPage1 = "ConsentForm/Formulario/Caja/Pagina1/";
constexpr const char* kFormPage2 = "ConsentForm/Formulario/Caja/Pagina2/";

// Sets the locale variables the device language is read from, and puts them back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        for (const char* name : kNames) {
            // getenv points into the environment, which setenv may change, so the old value is
            // copied before it is overwritten. An empty optional stands for a variable that was
            // not set, which differs from one set to "".
            const char* old = std::getenv(name);
            old_.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name, locale, 1);
        }
    }
    ~ScopedLocale() {
        // Walks names and saved values by the same index. Variables that did not exist are removed
        // again rather than left empty.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (old_[i]) setenv(kNames[i], old_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    // All four are replaced together, since any of them left at the host's value could influence
    // which language is detected.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> old_;
};

// Runs the start-up on a headless engine and records what passes by: the screens opened, the
// splash's steps and its bar values. Prepare has to follow each engine start, because the screens,
// the listener and the settings are set on that engine object.
class StartupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prepare();
    }
    void Prepare() {
        app::RegisterScreens(*engine);
        // The stub stands in only when the registry has no main menu of its own, so waiting for
        // "Menu" works either way.
        if (!engine->screens().Has("Menu")) engine->screens().Register("Menu", [](engine::Node& root) {
            root.CreateChild("MenuStub");
        });
        engine->screens().opened.Add([this](const std::string& name) { opened.push_back(name); });
        WriteFile(dir / "remote.json", "{}");
        // An empty local file answers the remote configuration request, so the ordinary tests need
        // no network.
        Set("remote_config.url", "file://" + (dir / "remote.json").string());
        Set("ads.init_seconds", 0.05);
    }
    // Simulates closing and reopening the game. The files in the test folder are not cleared, so
    // stored preferences carry over; the list of opened screens starts again for the new run.
    void Restart() {
        StartEngine();
        opened.clear();
        Prepare();
    }
    // An assertion inside a helper only leaves the helper. The test is marked as failed but its
    // caller goes on.
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)); }
    // Puts the start-up into the state of a returning player: with earlier sessions counted and no
    // consent needed, neither the age screen nor the form comes up.
    void LaterRun() {
        engine->preferences().SetInt(data::pref::CANT_SESSION, 3);
        Set("consent.status", "not_required");
    }
    /// Runs frames until `done` holds; false after `seconds` of game time or 20 s of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        // Two limits, because a test can get stuck in two ways: game time running on without the
        // condition, or frames that take so long that game time hardly moves.
        const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const double until = engine->time().realTime + seconds;
        // The condition is tested before a frame is run, so one that already holds returns true
        // without moving the game on.
        while (!done()) {
            if (engine->time().realTime > until || std::chrono::steady_clock::now() > wallLimit) return false;
            engine->Frame();
        }
        return true;
    }
    bool RunUntilScreen(const std::string& name, double seconds = 30) {
        return RunUntil([&] { return engine->screens().currentName() == name; }, seconds);
    }
    void OpenSplash() {
        engine->screens().Load("Splash");
        engine->Frame();
    }
    util::Barra* bar() const {
        engine::Node* n = engine->FindNode("MainCanvas/SafeArea/Contenido/Barra");
        // Null on any screen but the splash, so conditions that run across a screen change must
        // test the result before reading the value.
        return engine->screens().currentName() == "Splash" && n ? n->GetComponent<util::Barra>() : nullptr;
    }
    SplashScreen* splash() const {
        engine::Node* n = engine->FindNode("SplashScreen");
        return n ? n->GetComponent<SplashScreen>() : nullptr;
    }
    // Dereferences without a check: call it only while the FirstOpen screen is loaded.
    FirstOpenMenu& firstOpen() const { return *engine->FindNode("FirstOpenMenu")->GetComponent<FirstOpenMenu>(); }
    void Click(const std::string& path) {
        engine::Node* node = engine->FindNode(path);
        ASSERT_NE(node, nullptr) << path;
        auto* button = node->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Checked here so that a test cannot press a button the player would find disabled.
        ASSERT_TRUE(button->interactable()) << path;
        button->Click();
    }
    /// The distinct bar values in the order they were shown.
    std::vector<float> Steps() const {
        // Only neighbours are merged: 0, 0, 10, 10, 20 gives 0, 10, 20. A bar that fell back to an
        // earlier value would still show it twice, so a step backwards is not hidden.
        std::vector<float> out;
        for (float v : valores)
            if (out.empty() || out.back() != v) out.push_back(v);
        return out;
    }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> names;
        for (const auto& p : pasos) names.push_back(p.nombre);
        return names;
    }
    double StepTime(const std::string& name) const {
        for (const auto& p : pasos)
            if (p.nombre == name) return p.segundos;
        // A missing step gives -1, which makes a wait measured up to it negative and fails the
        // lower bound.
        return -1;
    }
    /// Keeps the splash's timeline and bar values before the screen goes.
    void KeepTimeline() {
        // Copies rather than points, because the splash goes away with its screen. When it is gone
        // the last copies are left as they are.
        if (SplashScreen* s = splash()) {
            pasos = s->pasos();
            valores = s->valores();
        }
    }
    bool RunToMenu(double seconds = 30) {
        // The copying sits inside the condition, so it happens between frames and the final copy
        // is from just before the splash disappears.
        return RunUntil([&] {
            KeepTimeline();
            return engine->screens().currentName() == "Menu";
        }, seconds);
    }

    std::vector<std::string> opened;
    std::vector<float> valores;
    std::vector<SplashScreen::Paso> pasos;
    engine::LogCapture log;
};

TEST_F(StartupTest, FirstRunAsksTheAgeThenConsentThenFillsTheBarToTheMenu) {
    OpenSplash();
    // On a first run the age screen has to interrupt the splash quickly; the splash is loaded
    // again once the age is given.
    ASSERT_TRUE(RunUntilScreen("FirstOpen", 2));
    data::GlobalDataManager* datos = data::GlobalDataManager::Registered();
    ASSERT_NE(datos, nullptr) << "the player data starts loading on the first splash";
    RunFrames(2);
    FirstOpenMenu& menu = firstOpen();
    auto* ok = engine->FindNode("MainCanvas/SafeArea/Contenido/Caja/BotonOK")->GetComponent<engine::Button>();
    EXPECT_EQ(menu.Content->selectedIndex(), menu.firstPanel);
    EXPECT_FALSE(ok->interactable());
    Shot("startup_first_open.png");

    // firstPanel is the "--" entry and the years rise towards it, so one place before it is the
    // latest year offered. With 2024 as the current year that is 2022, stored as age 1.
    menu.Content->MoveTo(menu.firstPanel - 1);  // two years ago
    RunFrames(2);
    Click("MainCanvas/SafeArea/Contenido/Caja/BotonOK");
    ASSERT_TRUE(RunUntilScreen("Splash", 2));
    EXPECT_EQ(engine->preferences().GetInt(data::pref::AGE), 1);

    ASSERT_TRUE(RunUntil([&] { return engine->FindNode(kFormPage1) != nullptr; }));
    EXPECT_EQ(bar()->Valor, 30) << "the bar waits at 30 for the consent step";
    Shot("startup_consent_page1.png");
    Click(std::string(kFormPage1) + "BotonOpciones");
    RunFrames(2);
    Shot("startup_consent_page2.png");
    engine->FindNode(std::string(kFormPage2) + "Proposito_1")->GetComponent<engine::Toggle>()->SetIsOn(true);
    engine->FindNode(std::string(kFormPage2) + "Proposito_8")->GetComponent<engine::Toggle>()->SetIsOn(true);
    Click(std::string(kFormPage2) + "Botones/BotonConfirmar");
    // The bar is tested for null first because the condition may also run when another screen is
    // current.
    ASSERT_TRUE(RunUntil([&] { return bar() && bar()->Valor >= 50; }));
    Shot("startup_splash_bar.png");
    ASSERT_TRUE(RunToMenu());

    EXPECT_EQ(data::GlobalDataManager::Registered(), datos) << "the first data manager serves the whole run";
    // One digit per purpose, counted from the left: purposes 1 and 8 were switched on, so the
    // first and eighth digits are 1 and the rest stay 0.
    EXPECT_EQ(consent::ApplicationPreferences(*engine).GetString(consent::tcf::PURPOSE_CONSENTS), "10000001000");
    EXPECT_EQ(opened, (std::vector<std::string>{"Splash", "FirstOpen", "Splash", "Menu"}));
    EXPECT_EQ(Steps().back(), 100);

    // The second run goes straight to the menu: the age is known, the consent kept.
    Restart();
    // LaterRun is left out on purpose here: skipping the age screen and the form must follow from
    // what the first run stored.
    OpenSplash();
    ASSERT_TRUE(RunToMenu());
    EXPECT_EQ(opened, (std::vector<std::string>{"Splash", "Menu"}));
}

TEST_F(StartupTest, LaterStartFillsTheBarStepByStepInTheOrderOfTheSteps) {
    LaterRun();
    OpenSplash();
    ASSERT_TRUE(RunToMenu());
    EXPECT_EQ(opened, (std::vector<std::string>{"Splash", "Menu"}));
    const std::vector<float> steps = Steps();
    // At least seven values are needed, since the next line takes six from the front and the last
    // one is checked separately.
    ASSERT_GE(steps.size(), 7u);
    EXPECT_EQ(std::vector<float>(steps.begin(), steps.begin() + 6), (std::vector<float>{0, 10, 20, 30, 40, 50}));
    // From the seventh value up to the one before last, the number of steps is left open and only
    // the range is fixed. With 0 to 50, then 75 and 100, just the 75 is checked here.
    for (std::size_t i = 6; i + 1 < steps.size(); ++i) {
        EXPECT_GT(steps[i], 50);
        EXPECT_LT(steps[i], 100);
    }
    EXPECT_EQ(steps.back(), 100);
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"splash", "analytics", "player data", "language", "update check",
                                                     "consent", "ads", "menu loaded"}));
    // Every long-lived manager exists from the start-up on.
    EXPECT_NE(services::ServicesManager::Registered(), nullptr);
    EXPECT_NE(data::GlobalDataManager::Registered(), nullptr);
    EXPECT_NE(shell::SoundManager::Registered(), nullptr);
    EXPECT_NE(decks::ContentManager::Registered(), nullptr);
    ASSERT_NE(services::AdsControl::Registered(), nullptr);
    EXPECT_TRUE(services::AdsControl::Registered()->adsSdkInit());
    // The ads controller reads the privacy requirement the consent step found (required by default).
    const auto* consent = services::AdsControl::Registered()->node().GetComponent<services::ConsentManager>();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->PrivacyOptionsRequirement);

    std::vector<std::string> lines;
    // rfind with position 0 can only match at the start, so this keeps the messages that begin
    // with the prefix.
    for (const auto& line : log.Lines())
        if (line.message.rfind("LOAD_SCREEN", 0) == 0) lines.push_back(line.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"LOAD_SCREEN - inicializando Ads", "LOAD_SCREEN - End Init GAME"}));
}

TEST_F(StartupTest, AnalyticsNotReadyWithin15SecondsIsLeftBehind) {
    LaterRun();
    // Nothing is expected to listen on this local port, so the configuration cannot arrive and the
    // start-up has to give up waiting.
    Set("remote_config.url", "http://127.0.0.1:1/remote.json");
    OpenSplash();
    // The wait alone takes 15 s of game time, so the limit is raised from the usual 30.
    ASSERT_TRUE(RunToMenu(40));
    const double espera = StepTime("analytics") - StepTime("splash");
    // The band allows for frame steps: the splash must neither give up early nor linger well past
    // 15 s.
    EXPECT_GT(espera, 14.9);
    EXPECT_LT(espera, 15.5);
    EXPECT_FALSE(services::ServicesManager::Registered()->RemoteConfigLoaded());
}

TEST_F(StartupTest, LanguageFromTheSettingsOrTheDevice) {
    struct Case {
        const char* name;
        const char* saved;
        const char* device;
        const char* current;  // the language in use after the start-up
        const char* keptCode;  // the saved code afterwards
        bool warned;
    };
    for (const Case& c : {
             Case{"saved code", "en", "fr_FR.UTF-8", "en", "en", false},
             Case{"device language with texts", "", "fr_FR.UTF-8", "fr", "fr", false},
             Case{"device language without texts", "", "ja_JP.UTF-8", nullptr, "", true},
         }) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so the host's variables are back before the next case
        // sets its own.
        ScopedLocale locale(c.device);
        // Removed before the restart, so the new engine cannot pick up the language saved by the
        // previous case.
        std::filesystem::remove(dir / "settings.bin");
        Restart();
        LaterRun();
        // The event file is only added to during a case, so it has to start out absent for the
        // search at the end to speak about this case alone.
        std::filesystem::remove_all(dir / "analytics");
        // The localization object is shared between cases. When the device language has no texts,
        // the expectation is therefore that the language does not change, not that it is a
        // particular one.
        const std::string before = i18n::Localization::Instance().currentLanguage();
        // Only the first case has a saved code. It is written to the file as well as set, as an
        // earlier run would have left it.
        if (*c.saved) {
            auto& datos = data::GlobalDataManager::Instance();
            datos.SetIdioma(c.saved);
            datos.GuardarDatosConfig();
        }
        log.Clear();
        OpenSplash();
        ASSERT_TRUE(RunToMenu());
        EXPECT_EQ(i18n::Localization::Instance().currentLanguage(), c.current ? c.current : before);
        EXPECT_EQ(data::GlobalDataManager::Registered()->Idioma(), c.keptCode);
        EXPECT_EQ(data::GlobalDataManager::CargarDatosConfig((dir / "settings.bin").string()).idioma, c.keptCode);
        EXPECT_EQ(log.Contains("The device language is not available in the current application. Loading default."),
                  c.warned);
        const std::string events = std::filesystem::exists(dir / "analytics" / "events.jsonl")
                                       ? ReadFile(dir / "analytics" / "events.jsonl")
                                       : "";
        // The user property is expected only when a code was already saved; a language taken from
        // the device is stored but not reported this way.
        EXPECT_EQ(events.find(R"("user_property":"app_language")") != std::string::npos, *c.saved != '\0') << events;
    }
}

TEST_F(StartupTest, AnUpdatePromptHoldsTheStartUpUntilThePlayerAnswers) {
    LaterRun();
    WriteFile(dir / "update.json", R"({"availability": "available", "available_version_code": 9999})");
    // The update answer comes from a local file offering a version code far above the running one,
    // so the prompt is sure to appear.
    Set("appstore.update_info_url", "file://" + (dir / "update.json").string());
    OpenSplash();
    ASSERT_TRUE(RunUntil([&] { return engine->FindNode("MainCanvas/MenuUpdate")->activeSelf(); }));
    // Gives the start-up ample time to move on by itself; the bar still at 30 afterwards shows
    // that it is really held by the prompt.
    RunSeconds(2);
    EXPECT_EQ(bar()->Valor, 30);
    EXPECT_EQ(engine->FindNode("SplashScreen")->GetComponent<shell::UpdateManager>()->EstadoUpdate,
              shell::enmEstadoUpdateApp::ActualizacionDisponible);
    Shot("startup_update_panel.png");
    Click("MainCanvas/MenuUpdate/Caja/BotonMasTarde");
    ASSERT_TRUE(RunToMenu());
    // Putting the update off stores the version code that was offered.
    EXPECT_EQ(engine->preferences().GetInt(data::pref::LAST_VERSION_CODE), 9999);
}

TEST_F(StartupTest, TheYearListAndWhatEachAnswerStores) {
    // The services are started by hand because this test skips the splash, and the answers below
    // have to reach the event file.
    services::ServicesManager::Instance().InitServicios();
    RunFrames(5);
    struct Case {
        const char* name;
        int offset;  // from "--"; 99 for declining
        bool okTouchable;
        int age;     // stored; 0 when nothing is stored
    };
    for (const Case& c : {
             Case{"\"--\"", 0, false, 0},
             Case{"the blank entry at the bottom", 1, false, 0},
             Case{"two years ago", -1, true, 1},
             Case{"decline", 99, true, 1},
         }) {
        SCOPED_TRACE(c.name);
        // Clears the answer of the previous case. GetInt then gives 0 for the missing key, which
        // is how the table marks that nothing was stored.
        engine->preferences().DeleteKey(data::pref::AGE);
        engine->screens().Load("FirstOpen");
        RunFrames(3);
        FirstOpenMenu& menu = firstOpen();
        // Counts the years from 1920 to two years ago, both included. With 2024 as the current
        // year: 2022 - 1920 + 1 = 103 years, 106 entries with the two blanks and "--", and "--" at
        // index 104.
        const int years = menu.AnioActual - 2 - 1920 + 1;
        ASSERT_EQ(menu.Content->entryCount(), years + 3);
        ASSERT_EQ(menu.firstPanel, years + 1);
        const auto text = [&](int i) {
            return menu.Content->content()->child(static_cast<std::size_t>(i))->GetComponent<engine::Label>()->text();
        };
        // The layout from top to bottom is a blank, the years upwards from 1920, "--" and another
        // blank. Since the blank takes index 0, the index of a year is the year minus 1919.
        EXPECT_EQ(text(0), "");
        EXPECT_EQ(text(1), "1920");
        EXPECT_EQ(text(years), std::to_string(menu.AnioActual - 2));
        EXPECT_EQ(text(years + 1), "--");
        EXPECT_EQ(text(years + 2), "");
        if (c.offset == 99) {
            Click("MainCanvas/SafeArea/Contenido/Caja/BotonNoAcepto");
        } else {
            menu.Content->MoveTo(menu.firstPanel + c.offset);
            // The button's state follows the list only once frames have run after the move.
            RunFrames(2);
            auto* ok = engine->FindNode("MainCanvas/SafeArea/Contenido/Caja/BotonOK")->GetComponent<engine::Button>();
            EXPECT_EQ(ok->interactable(), c.okTouchable);
            // Called directly, so the rule that "--" and the blanks store nothing is shown to hold
            // in the handler too, not just through the disabled button.
            menu.AceptAge();  // what a press would do, touchable or not
        }
        RunFrames(2);
        EXPECT_EQ(engine->preferences().GetInt(data::pref::AGE), c.age);
        // Without a stored age the player stays where they are; with one the splash takes over
        // again.
        EXPECT_EQ(engine->screens().currentName(), c.age ? "Splash" : "FirstOpen");
    }
    // The top blank entry and the first year: the blank stores nothing, 1920 its age.
    engine->preferences().DeleteKey(data::pref::AGE);
    engine->screens().Load("FirstOpen");
    RunFrames(3);
    firstOpen().Content->MoveTo(0);
    RunFrames(2);
    firstOpen().AceptAge();
    EXPECT_EQ(engine->preferences().GetInt(data::pref::AGE), 0);
    firstOpen().Content->MoveTo(1);
    RunFrames(2);
    const int anio = firstOpen().AnioActual;
    firstOpen().AceptAge();
    // The stored age is the current year minus the chosen year minus one, the lowest age possible
    // in that year's range: for 1920 in 2024 that is 103.
    EXPECT_EQ(engine->preferences().GetInt(data::pref::AGE), anio - 1921);
    const std::string events = ReadFile(dir / "analytics" / "events.jsonl");
    EXPECT_NE(events.find(R"("accept_age":"NO")"), std::string::npos);
    EXPECT_NE(events.find(R"("accept_age":"YES")"), std::string::npos);
}

TEST_F(StartupTest, PrivacyPolicyOpensItsAddress) {
    engine->screens().Load("FirstOpen");
    RunFrames(3);
    Click("MainCanvas/SafeArea/Contenido/BotonPrivacidad");
    // The cast holds because the tests run on the headless backend, which keeps the last address
    // instead of opening a browser.
    const auto& backend = static_cast<const engine::HeadlessBackend&>(engine->backend());
    EXPECT_EQ(backend.lastOpenedURL(), engine->settings().GetString("startup.privacy_policy_url"));
}

TEST_F(StartupTest, AgeSliderLabel) {
    engine::Node& node = engine->persistentRoot().CreateChild("Edad");
    auto& label = node.AddComponent<engine::Label>("", 40);
    // The range reaches below zero so that the -3 case arrives at the label unclamped.
    auto& slider = node.AddComponent<engine::Slider>(-5, 120, 0);
    auto& age = node.AddComponent<shell::AgeSlider>();
    // Zero and negative values read as "no age" and show "--". A whole value has no decimals,
    // while 25.5 keeps its fraction.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {0, "--"}, {-3, "--"}, {25, "25"}, {25.5f, "25.5"}, {99, "99"}}) {
        slider.SetValue(value);
        age.SetTextValue(slider);
        EXPECT_EQ(label.text(), text) << value;
    }
}

}  // namespace
