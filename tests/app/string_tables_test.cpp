// The string tables: the same keys in every language, and every text fits the label that
// shows it, on every screen, in every language.
#include "app/lib/deep_link.h"
#include "app/lib/screens.h"
#include "engine/store/atomic_file.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/text_fit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace {

const std::filesystem::path kTables = std::filesystem::path(GEMELAS_SOURCE_ASSETS) / "i18n";

// An unreadable file gives null and bad JSON a discarded value, since exceptions are switched off
// in the parse. Neither is an object, so callers check is_object() before using the result.
nlohmann::json Table(const std::string& code) {
    const auto text = engine::ReadWholeFile(kTables / (code + ".json"));
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}

// A set makes the comparison independent of the order of keys in the file. A table without
// "strings" makes at() throw, which fails the test.
std::set<std::string> Keys(const nlohmann::json& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table.at("strings").items()) keys.insert(key);
    return keys;
}

TEST(StringTablesTest, EveryLanguageHasExactlyTheKeysOfTheSpanishTable) {
    const std::set<std::string> codes{"es", "en", "pt", "fr", "de", "it"};
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kTables))
        if (entry.path().extension() == ".json") files.insert(entry.path().stem().string());
    // Compares both ways: a missing table and an extra one each fail. A new language therefore has
    // to be added to `codes` as well.
    EXPECT_EQ(files, codes) << "one table per language in " << kTables;

    const nlohmann::json spanish = Table("es");
    ASSERT_TRUE(spanish.is_object());
    const std::set<std::string> reference = Keys(spanish);
    std::set<int> orders;
    for (const std::string& code : codes) {
        const nlohmann::json table = Table(code);
        // Stops here because value() and at() below throw on anything but an object.
        ASSERT_TRUE(table.is_object()) << code << ".json is not JSON";
        EXPECT_EQ(table.value("code", ""), code);
        EXPECT_FALSE(table.value("name", "").empty()) << code;
        // Equal orders collapse in the set: if two of the six languages both had order 3, its size
        // would be 5 and the last check would fail.
        orders.insert(table.value("order", -1));
        const std::set<std::string> keys = Keys(table);
        // One loop finds keys the table lacks, the next finds keys only it has; each failure names
        // its key, so one run lists every difference.
        for (const std::string& key : reference) EXPECT_TRUE(keys.count(key)) << code << ".json lacks '" << key << "'";
        for (const std::string& key : keys) EXPECT_TRUE(reference.count(key)) << code << ".json has '" << key << "', es.json does not";
        for (const auto& [key, value] : table.at("strings").items())
            EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << code << ": '" << key << "' is empty";
    }
    EXPECT_EQ(orders.size(), codes.size()) << "every language has its own place in the list";
}

// Opens real screens through the deep link and measures the labels found in the running engine.
// Open has to come before ExpectEveryTextFits, which looks at whatever nodes exist when it is
// called.
class TextFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterScreens(*engine);
    }
    void Open(const std::string& screen, const app::ScreenParams& params) {
        const engine::Ref<app::DeepLink> link = app::StartDeepLink(*engine, screen, params);
        // Runs until the link has removed itself, or gives up after 1200 frames and fails below.
        for (int i = 0; i < 1200 && link; ++i) engine->Frame();
        ASSERT_FALSE(link) << "the link to " << screen << " did not finish";
        // Thirty more frames run after the link ends, so the texts are not measured on the frame
        // the screen was asked for.
        RunFrames(30);
    }
    void ExpectEveryTextFits(const std::string& what) {
        std::vector<std::string> misses;
        // Goes through all root nodes, so texts outside the screen's main canvas are measured too.
        for (engine::Node* root : engine->Roots()) {
            auto found = testing_support::TextsThatDoNotFit(*root);
            misses.insert(misses.end(), found.begin(), found.end());
        }
        // Adds one failure per text and carries on, so a single run reports all misses, labelled
        // with the screen being checked.
        for (const auto& miss : misses) ADD_FAILURE() << what << ": " << miss;
    }
};

TEST_F(TextFitTest, GameScreensInEveryLanguage) {
    // The same screen is opened with two game types because each is checked as its own case; every
    // check follows its own Open, before the next one changes the nodes.
    Open("Progresivo", {{"t_juego", "rapido"}, {"tema", "c_animales"}, {"nivel", "1"}});
    ExpectEveryTextFits("quick game");
    Open("Progresivo", {{"t_juego", "normal"}, {"nivel", "12"}});
    ExpectEveryTextFits("progressive level");
    Open("JuegoMultijugador", {{"tema", "c_frutas"}, {"nivel", "3"}});
    ExpectEveryTextFits("versus game");
}

TEST_F(TextFitTest, TheMenuAndItsPanelsInEveryLanguage) {
    Open("Menu", {});
    ExpectEveryTextFits("menu");
}

}  // namespace
