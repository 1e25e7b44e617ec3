/*
 * Checks the catalogue of downloadable decks against the files generated for hosting. The fixture
 * parses the catalogue before each test; one test then compares the deck keys, the other each
 * deck's entries with its folder. Sizes and hashes are computed anew from the hosted bytes, so a
 * file changed without updating the catalogue fails.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/generated_files.h"

namespace {

using testing_support::ReadFile;

// The order counts, because the keys are compared as a sequence.
const std::vector<std::string> kDownloadable = {
    "c_ropa", "c_animales_marinos", "c_banderas", "c_cocina", "c_deportes",
    "c_emojis", "c_juguetes", "c_letras", "c_numeros", "c_retro"};

class ContentCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string text = ReadFile(generated::Dir() / "assets" / "content" / "catalog.json");
        ASSERT_FALSE(text.empty()) << "catalog.json missing";
        // With exceptions off, bad JSON gives a discarded value, which the next line turns into a
        // readable failure. A fatal failure in SetUp keeps the test body from running.
        catalog_ = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(catalog_.is_discarded()) << "catalog.json is not valid JSON";
    }
    nlohmann::json catalog_;
};

TEST_F(ContentCatalog, ListsTheTenDownloadableDecksInOrder) {
    ASSERT_EQ(catalog_.value("version", 0), 1);
    ASSERT_TRUE(catalog_["decks"].is_array());
    std::vector<std::string> keys;
    for (const auto& deck : catalog_["decks"]) keys.push_back(deck.value("key", ""));
    EXPECT_EQ(keys, kDownloadable);
}

TEST_F(ContentCatalog, EntriesMatchTheHostedFilesExactly) {
    for (const auto& deck : catalog_["decks"]) {
        const std::string key = deck.value("key", "");
        SCOPED_TRACE(key);
        const auto folder = generated::DeckDir(key);
        const auto& files = deck["files"];
        ASSERT_TRUE(files.is_array());
        EXPECT_GE(files.size(), 36u);

        std::set<std::string> listed;
        std::string previous;
        for (const auto& entry : files) {
            const std::string name = entry.value("name", "");
            // Strictly less, so a name listed twice fails as well as one out of order. The first
            // name is compared with an empty string, so an empty name fails too.
            EXPECT_LT(previous, name) << "files not sorted by name";
            previous = name;
            listed.insert(name);

            const std::string bytes = ReadFile(folder / name);
            ASSERT_FALSE(bytes.empty()) << name << " listed but not hosted";
            // The default of -1 equals no file size, so an entry without a size fails.
            EXPECT_EQ(entry.value("size", std::int64_t{-1}), static_cast<std::int64_t>(bytes.size())) << name;
            const std::string sha = entry.value("sha256", "");
            EXPECT_EQ(sha, generated::Sha256Hex(bytes)) << name;
            EXPECT_EQ(sha.find_first_not_of("0123456789abcdef"), std::string::npos) << "not lowercase hex";
        }
        std::set<std::string> hosted;
        for (const auto& f : std::filesystem::directory_iterator(folder)) hosted.insert(f.path().filename().string());
        // The loop above has found each listed file in the folder; this also catches hosted files
        // that the catalogue leaves out.
        EXPECT_EQ(hosted, listed) << "hosted folder and catalogue differ";
    }
}

}  // namespace
