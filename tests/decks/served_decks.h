#pragma once
// A headless engine whose content system downloads the ten downloadable decks (two small
// images each) from a real HTTP server on loopback.
#include "decks/deck_catalog.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decks_test {

class ServedDecksTest : public testing_support::EngineTest {
protected:
    /// Puts every downloadable deck on the server and writes their catalogue (before the engine starts).
    void ServeDecks() {
        for (const auto key : decks::kDownloadableDecks) {
            content.push_back(testing_support::MakeTestDeck(std::string(key), 2));
            for (const auto& [name, bytes] : content.back().files)
                server.Put("/" + content.back().key + "/" + name, bytes);
        }
        testing_support::WriteFile(files / "catalog.json", testing_support::CatalogJson(content));
    }
    /// Points the content system at the server, with the network `reachable` ("yes", "no", ...).
    void Configure(const std::string& reachable) {
        auto& s = engine->settings();
        ASSERT_TRUE(s.Set("content.catalog", (files / "catalog.json").string()));
        ASSERT_TRUE(s.Set("content.host", server.base()));
        ASSERT_TRUE(s.Set("network.reachable", reachable));
        ASSERT_TRUE(s.Set("content.stall_timeout_seconds", 1.0));
        ASSERT_TRUE(s.Set("content.file_timeout_seconds", 3.0));
    }

    testing_support::TempDir files;
    testing_support::LoopbackHttpServer server;
    std::vector<testing_support::TestDeck> content;
};

}  // namespace decks_test
