/*
 * Runs the status and sync commands end to end and checks their exit codes, printed lines and
 * server requests. SetUp puts two files for each downloadable deck on a loopback server, then
 * writes a catalogue and a config file that point there. Run gives that config to the command and
 * splits its standard output into lines. All runs in a test share one data folder, so a later run
 * finds what an earlier sync fetched.
 */
#include "decks/content_commands.h"
#include "decks/deck_catalog.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// `gemelas content status|sync` start their own engine, so these tests run none themselves.
class ContentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<testing_support::TestDeck> content;
        for (const auto key : decks::kDownloadableDecks) {
            content.push_back(testing_support::MakeTestDeck(std::string(key), 2));
            for (const auto& [name, bytes] : content.back().files) server.Put("/" + content.back().key + "/" + name, bytes);
        }
        testing_support::WriteFile(files / "catalog.json", testing_support::CatalogJson(content));
        // The server's address must be known by now, because the commands learn of it through this
        // file alone.
        const nlohmann::json config = {
            {"content", {{"host", server.base()}, {"catalog", (files / "catalog.json").string()}}},
            {"network", {{"reachable", "yes"}}}};
        testing_support::WriteFile(files / "config.json", config.dump());
    }

    // Both out parameters are overwritten on each call, so a test can pass the same variables
    // again and still see the last run's result.
    std::vector<std::string> Run(const std::string& verb, int* code = nullptr, std::string* errors = nullptr) {
        engine::EngineOptions options;
        options.dataDir = data.path();
        options.configFile = (files / "config.json").string();
        options.writeLogFile = false;
        std::ostringstream out, err;
        const int rc = decks::RunContentCommand(verb, options, out, err);
        if (code) *code = rc;
        if (errors) *errors = err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::vector<std::string> Expected(bool synced) {
        std::vector<std::string> lines;
        for (const auto key : decks::kBuiltInDecks) lines.push_back(std::string(key) + " Disponible");
        for (const auto key : decks::kDownloadableDecks)
            lines.push_back(std::string(key) + (synced ? " Disponible" : " DescargaPendiente"));
        return lines;
    }

    testing_support::TempDir files, data;
    testing_support::LoopbackHttpServer server;
};

TEST_F(ContentCommandsTest, StatusPrintsOnlyDeckLinesAndSyncFetchesTheDecks) {
    int code = -1;
    EXPECT_EQ(Run("status", &code), Expected(false));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.requests(), 0);

    EXPECT_TRUE(Run("sync", &code).empty());
    EXPECT_EQ(code, 0);
    // Ten decks of two files each make 20 requests. The catalogue is read from a local path and
    // adds none.
    EXPECT_EQ(server.requests(), 20);

    EXPECT_EQ(Run("status", &code), Expected(true));
    EXPECT_EQ(server.requests(), 20);
}

// A sync that leaves decks to fetch fails with one line naming them.
TEST_F(ContentCommandsTest, SyncThatLeavesDecksPendingFails) {
    // One file out of two fails in each of these decks, which is enough to keep the whole deck
    // pending.
    for (const char* key : {"c_ropa", "c_retro"}) server.SetFault(std::string("/") + key + "/01.png", testing_support::HttpFault::NotFound);
    int code = -1;
    std::string errors;
    EXPECT_TRUE(Run("sync", &code, &errors).empty());
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors,
              "gemelas: content sync: 2 of 10 downloadable decks still pending (c_ropa, c_retro); the reasons are in the log\n");

    server.ClearFaults();
    EXPECT_TRUE(Run("sync", &code, &errors).empty());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(errors, "");
}

TEST_F(ContentCommandsTest, AnUnknownVerbIsAnError) {
    int code = -1;
    EXPECT_TRUE(Run("purge", &code).empty());
    // 2 sets a bad verb apart from 1, the code for a sync that left decks pending.
    EXPECT_EQ(code, 2);
}

}  // namespace
