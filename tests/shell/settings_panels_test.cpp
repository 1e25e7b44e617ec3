// The settings and language panels: switches, the flag, the language rows, switching the
// language (saved in a settings.bin the real BinaryFormatter reads) and the closing delays.
#include "data/global_data_manager.h"
#include "shell/sound_manager.h"
#include "tests/shell/menu_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace menu_test {
namespace {

// Adds readers for the mixer, the settings file and the language rows on top of the menu fixture.
// They look the state up afresh on each call, so they can be used before and after a step without
// going stale.
class SettingsPanelsTest : public MenuTest {
protected:
    float Beep() const { return shell::SoundManager::Instance().ButtonSoundLength(); }
    float MusicDb() const {
        // Starts at 1, a level no test here expects, so a read that leaves it untouched fails the
        // comparison instead of passing as 0 dB.
        float db = 1;
        engine->audio().GetFloat("MusicVolume", &db);
        return db;
    }
    bool SettingsExist() { return std::filesystem::exists(Manager().rutaSettings()); }
    void ForgetSettingsFile() { std::filesystem::remove(Manager().rutaSettings()); }
    // The language code doubles as the node name under Contenedor. Returns null when the node or
    // its component is missing, so callers that dereference the result at once need the panel
    // shown and a frame run first.
    shell::ItemIdioma* Row(const std::string& code) const {
        engine::Node* n = engine->FindNode("MainCanvas/PanelIdioma/Caja/Contenedor/" + code);
        return n ? n->GetComponent<shell::ItemIdioma>() : nullptr;
    }
};

TEST_F(SettingsPanelsTest, SwitchesStartFromTheSettingsAndActAtOnce) {
    StartServices();
    data::GlobalDataManager& datos = Manager();
    shell::MenuManager& menu = OpenMenu();
    // Music and the card-back help are turned off before the panel opens, so the switches have to
    // pick up stored values. Sound is not touched and must come up on.
    datos.SetGameMusic(false);
    datos.SetAyudaDorso(false);
    menu.OpenSettings();
    auto& ajustes = Part<shell::SettingsManager>();
    EXPECT_FALSE(ajustes.BotonMusica->Valor());
    EXPECT_TRUE(ajustes.BotonSonido->Valor());
    EXPECT_FALSE(ajustes.BotonDorso->Valor());

    ajustes.ToggleMusica();
    EXPECT_TRUE(datos.GameMusic());
    EXPECT_EQ(MusicDb(), 0.0f);
    ajustes.ToggleAyuda();
    EXPECT_TRUE(datos.AyudaDorso());

    // Effects off: the beep of that very switch is not heard; back on, it is.
    engine->audio().ClearPlayed();
    // From on, the first toggle closes the effects group at -80 dB and the second opens it again
    // at 0 dB.
    ajustes.ToggleSonido();
    EXPECT_FALSE(datos.GameSound());
    float fx = 0;
    engine->audio().GetFloat("FxVolume", &fx);
    EXPECT_EQ(fx, -80.0f);
    ajustes.ToggleSonido();
    engine->audio().GetFloat("FxVolume", &fx);
    EXPECT_EQ(fx, 0.0f);
    // The list was emptied just before the first toggle, and it records what sources start rather
    // than what can be heard, so a silent beep counts too: two toggles, two entries.
    EXPECT_EQ(engine->audio().played().size(), 2u) << "the beep plays on the source both times";
}

TEST_F(SettingsPanelsTest, ClosingWithTheButtonSavesAfterTheBeepAndTheBackKeyOnlyHides) {
    StartServices();
    data::GlobalDataManager& datos = Manager();
    datos.SetGameSound(false);  // the close button waits for the beep even so
    datos.SetIdioma("es");      // no language panel of the first run
    shell::MenuManager& menu = OpenMenu();
    menu.OpenSettings();
    auto& ajustes = Part<shell::SettingsManager>();
    ajustes.ToggleMusica();
    // Removed after the toggle, so a file found later can only come from the way the panel was
    // closed.
    ForgetSettingsFile();
    engine->input().PushBack();
    // The queued back key is acted on while a frame runs, not inside PushBack.
    engine->Frame();
    EXPECT_FALSE(Shown("menuConfiguracion"));
    EXPECT_FALSE(SettingsExist()) << "the back key writes nothing";
    EXPECT_FALSE(datos.GameMusic()) << "the value is used at once";

    menu.OpenSettings();
    ajustes.CloseSettings();
    // Halfway through the beep, the panel must still be up and nothing written: saving and hiding
    // both wait for the end of the delay.
    RunSeconds(Beep() * 0.5);
    EXPECT_TRUE(Shown("menuConfiguracion"));
    EXPECT_FALSE(SettingsExist());
    // The second half plus a 0.1 s margin takes the clock past the end of the beep.
    RunSeconds(Beep() * 0.5 + 0.1);
    EXPECT_FALSE(Shown("menuConfiguracion"));
    ASSERT_TRUE(SettingsExist());
    // Read back from disk, not from the live manager: the music value switched off before the back
    // key must reach the file through this later close.
    EXPECT_FALSE(data::GlobalDataManager::CargarDatosConfig(datos.rutaSettings()).musica);
}

TEST_F(SettingsPanelsTest, TheLanguagePanelListsEveryLanguageInCapitalsWithItsFlag) {
    StartServices();
    OpenMenu();
    auto& idioma = Part<shell::UIIdioma>();
    idioma.Show();
    engine->Frame();
    std::vector<std::string> codes, names;
    for (const auto& i : idioma.Idiomas) {
        codes.push_back(i.codigo);
        names.push_back(i.texto);
    }
    // Comparing whole vectors checks the order of the languages as well as their presence.
    EXPECT_EQ(codes, (std::vector<std::string>{"es", "en", "pt", "fr", "de", "it"}));
    EXPECT_EQ(names, (std::vector<std::string>{"ESPAÑOL", "ENGLISH", "PORTUGUÊS", "FRANÇAIS", "DEUTSCH", "ITALIANO"}));
    for (const std::string& code : codes) {
        shell::ItemIdioma* row = Row(code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->Selected->activeSelf(), code == "es");
        // The stem drops folder and extension from the sprite name, leaving for example "flag_es".
        EXPECT_EQ(std::filesystem::path(row->Flag->sprite()->name()).stem(), "flag_" + code);
    }
    EXPECT_EQ(Row("es")->TextoIdioma->text(), "ESPAÑOL");

    // Built once: a second opening shows the same rows.
    idioma.Hide();
    idioma.Show();
    // A rebuild that added rows again on the second opening would give 12 children instead of 6.
    EXPECT_EQ(engine->FindNode("MainCanvas/PanelIdioma/Caja/Contenedor")->childCount(), codes.size());
}

TEST_F(SettingsPanelsTest, ALanguageWithoutAFlagKeepsTheTemplatePicture) {
    testing_support::WriteFile(dir / "extra" / "i18n" / "xx.json",
                               R"({"code": "xx", "name": "ékstra", "order": 9, "strings": {}})");
    // The order counts: the root has to be known before the tables are loaded, and the tables
    // loaded before the panel builds its rows.
    engine->resources().AddRoot(dir / "extra");
    i18n::Localization::Instance().LoadTables();
    OpenMenu();
    Part<shell::UIIdioma>().Show();
    engine->Frame();
    ASSERT_NE(Row("xx"), nullptr);
    EXPECT_EQ(std::filesystem::path(Row("xx")->Flag->sprite()->name()).stem(), "lock") << "the template's picture";
    // Capitals must also work outside ASCII: the name's "é" becomes "É".
    EXPECT_EQ(Row("xx")->TextoIdioma->text(), "ÉKSTRA");
}

TEST_F(SettingsPanelsTest, ChoosingALanguageSwitchesSavesReportsAndFollowsTheFlag) {
    StartServices();
    data::GlobalDataManager& datos = Manager();
    shell::MenuManager& menu = OpenMenu();
    menu.OpenSettings();
    auto& ajustes = Part<shell::SettingsManager>();
    EXPECT_EQ(std::filesystem::path(ajustes.iconoImagen->sprite()->name()).stem(), "flag_es");
    ajustes.ShowIdioma();
    engine->Frame();
    int changes = 0;
    auto& loc = i18n::Localization::Instance();
    // The listener holds a reference to a local counter, so it has to be removed before the test
    // returns; the localization object is shared and could otherwise call into a dead stack frame.
    const auto token = loc.languageChanged.Add([&] { ++changes; });

    Row("fr")->SetIdioma();
    EXPECT_EQ(loc.currentLanguage(), "fr");
    EXPECT_EQ(changes, 1);
    for (const char* code : {"es", "en", "pt", "fr", "de", "it"})
        EXPECT_EQ(Row(code)->Selected->activeSelf(), std::string(code) == "fr") << code;
    EXPECT_EQ(datos.Idioma(), "fr");
    EXPECT_EQ(data::GlobalDataManager::CargarDatosConfig(datos.rutaSettings()).idioma, "fr");
    EXPECT_EQ(Last("CambioIdioma")["params"]["Idioma"], "fr");
    bool property = false;
    // The defaults given to value() let events without these keys pass through as non-matches
    // instead of throwing.
    for (const auto& e : Events()) property |= e.value("user_property", "") == "app_language" && e.value("value", "") == "fr";
    EXPECT_TRUE(property);
    EXPECT_EQ(std::filesystem::path(ajustes.iconoImagen->sprite()->name()).stem(), "flag_fr") << "the flag follows";
    EXPECT_TRUE(Shown("PanelIdioma")) << "with sound on it waits for the beep";
    RunSeconds(Beep() + 0.1);
    EXPECT_FALSE(Shown("PanelIdioma"));

    // The language that is already current: written and reported again; with sound off the
    // panel closes at once, while its close button still waits.
    datos.SetGameSound(false);
    ajustes.ShowIdioma();
    // With the old file gone, its return shows that choosing the current language still saves.
    ForgetSettingsFile();
    Row("fr")->SetIdioma();
    EXPECT_TRUE(SettingsExist());
    // One report from the first choice and one from this repeat.
    EXPECT_EQ(Count("CambioIdioma"), 2);
    EXPECT_FALSE(Shown("PanelIdioma"));
    ajustes.ShowIdioma();
    Part<shell::UIIdioma>().CloseSettingsIdioma();
    // Sound is still off here, yet the panel stays up after a frame: the close button's delay does
    // not depend on the switch, unlike that of a row.
    engine->Frame();
    EXPECT_TRUE(Shown("PanelIdioma"));
    RunSeconds(Beep() + 0.1);
    EXPECT_FALSE(Shown("PanelIdioma"));
    loc.languageChanged.Remove(token);
}

// Makes one shell word of any text by wrapping it in single quotes. A quote inside closes the
// word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST_F(SettingsPanelsTest, TheSettingsFileOfALanguageSwitchIsReadByTheRealFormatter) {
    if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mono's mcs is not installed (apt-get install mono-mcs): no BinaryFormatter check";
    OpenMenu();
    Part<shell::UIIdioma>().Show();
    engine->Frame();
    Row("de")->SetIdioma();
    const auto tool = testing_support::SharedDir() / "tools" / "nrbf-check" / "check-settings";
    // The variable assignment in front applies to this one command. Output goes to a file first
    // and stderr is then pointed at the same place, so a failure message can show both.
    const std::string cmd = "NRBF_CHECK_BUILD=" + Quote((dir / "nrbf-check").string()) + " " + Quote(tool.string()) +
                            " " + Quote(Manager().rutaSettings()) + " --strict >" + Quote((dir / "out.txt").string()) +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = testing_support::ReadFile(dir / "out.txt");
    // std::system returns a wait status, not an exit code, so the exit code is only read once the
    // process is known to have ended normally.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("idioma=\"de\""), std::string::npos) << out;
}

}  // namespace
}  // namespace menu_test
