// The localisation package: the language list, the device language from the system locale,
// language names in capitals.
#include "platform/i18n/capitals.h"
#include "platform/i18n/localization.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

// The table asks for the part before '_', '-', '.' or '@', in small letters, so "EN_us" gives
// "en". "C" and "POSIX" name no language and give an empty string, as does a part with a digit in
// it.
TEST(LanguageOfLocaleTest, TakesTheLanguagePartOfALocaleName) {
    const std::map<std::string, std::string> cases{
        {"pt_BR.UTF-8", "pt"}, {"de-AT", "de"}, {"fr", "fr"}, {"EN_us", "en"}, {"it_IT@euro", "it"},
        {"C", ""},             {"POSIX", ""},   {"", ""},     {"C.UTF-8", ""}, {"1x_YY", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(i18n::LanguageOfLocale(locale), code) << locale;
}

// ß stays as it is, while ÿ becomes Ÿ, which lies outside Latin-1. The last case ends in the first
// byte of a cut two-byte UTF-8 sequence, which must come through unchanged.
TEST(CapitalsTest, TurnsEveryLanguageNameToCapitals) {
    const std::map<std::string, std::string> cases{
        {"Español", "ESPAÑOL"}, {"Português", "PORTUGUÊS"}, {"Français", "FRANÇAIS"},
        {"Deutsch", "DEUTSCH"}, {"Italiano", "ITALIANO"},   {"straße ÿ œ", "STRAßE Ÿ Œ"},
        {"русский", "РУССКИЙ"}, {"日本語 ok", "日本語 OK"},  {"bad \xC3", "BAD \xC3"},
    };
    for (const auto& [text, capitals] : cases) EXPECT_EQ(i18n::Capitals(text), capitals) << text;
}

class LocalizationTest : public testing_support::EngineTest {
protected:
    /// The environment of a process as a locale test wants it; the old values come back after.
    void SetLocale(const std::map<std::string, std::optional<std::string>>& variables) {
        for (const auto& [name, value] : variables) {
            // emplace does nothing for a name already saved, so when a test calls SetLocale again
            // the value kept is still the one from before the first call, not the one set by the
            // previous case.
            if (const char* old = std::getenv(name.c_str()))
                saved_.emplace(name, std::string(old));
            else
                saved_.emplace(name, std::nullopt);
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // GoogleTest runs this after a failed assertion too, so later tests in the same process do not
    // inherit the changed locale.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        EngineTest::TearDown();
    }
    // An empty optional marks a variable that was not set, which must be removed again rather than
    // set to an empty string.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(LocalizationTest, ListsTheSixLanguagesInTheirOrderWithSpanishCurrent) {
    i18n::Localization& loc = i18n::Localization::Instance();
    std::vector<std::string> codes;
    for (const auto& l : loc.availableLanguages()) codes.push_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"es", "en", "pt", "fr", "de", "it"}));
    EXPECT_EQ(loc.currentLanguage(), "es");
    int changes = 0;
    // The callback holds a reference to the local `changes`, so it has to be removed before the
    // test returns.
    auto token = loc.languageChanged.Add([&] { ++changes; });
    EXPECT_TRUE(loc.SetLanguage("de"));
    EXPECT_EQ(loc.Text("Pausa.Menu"), "Hauptmenü");
    EXPECT_FALSE(loc.SetLanguage("xx"));
    EXPECT_EQ(loc.currentLanguage(), "de");
    // Two calls but one change: refusing "xx" must not notify the listeners.
    EXPECT_EQ(changes, 1);
    loc.languageChanged.Remove(token);
}

TEST_F(LocalizationTest, DeviceLanguageIsTheFirstPreferredOneWithTexts) {
    struct Case {
        std::optional<std::string> language, lcAll, lcMessages, lang;
        std::optional<std::string> expected;
    };
    // LANGUAGE is a list tried in order and goes before LANG: in the second row "ja" has no texts,
    // so "fr" wins over both "en" and "es". LC_ALL and LC_MESSAGES also go before LANG. Where no
    // named language has texts, the answer is nullopt, not a default.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt, "pt_BR.UTF-8", "pt"},
        {"ja_JP:fr_CA:en", std::nullopt, std::nullopt, "es_ES.UTF-8", "fr"},
        {std::nullopt, "it_IT.UTF-8", std::nullopt, "en_US.UTF-8", "it"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "C", "de"},
        {std::nullopt, std::nullopt, std::nullopt, "ja_JP.UTF-8", std::nullopt},
        {std::nullopt, "C", std::nullopt, std::nullopt, std::nullopt},
    };
    i18n::Localization& loc = i18n::Localization::Instance();
    for (const Case& c : cases) {
        // All four variables are set or removed in each round, so neither the machine's own locale
        // nor the case before can affect the result.
        SetLocale({{"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
        EXPECT_EQ(loc.DeviceLanguage(), c.expected) << c.lang.value_or("-") << " " << c.language.value_or("-");
    }
}

}  // namespace
