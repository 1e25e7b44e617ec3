#pragma once
// Downloadable decks served by a real HTTP server on loopback, for the game screens' tests of
// a first run: c_ropa is fetched first and c_banderas two decks later in the pass, so a game
// on c_banderas waits while c_ropa comes down.
#include "engine/core/engine.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct LoopbackDecks {
    LoopbackHttpServer server;
    TempDir files;
    std::vector<TestDeck> decks;

    LoopbackDecks() {
        for (const auto& [key, count] : {std::pair{"c_ropa", 8}, std::pair{"c_banderas", 36}}) {
            decks.push_back(MakeTestDeck(key, count));
            for (const auto& [name, bytes] : decks.back().files) server.Put("/" + decks.back().key + "/" + name, bytes);
        }
        WriteFile(files / "catalog.json", CatalogJson(decks));
    }
    /// Points the game's content system at the server (before its first use).
    void Configure(engine::Engine& engine) const {
        auto& s = engine.settings();
        ASSERT_TRUE(s.Set("content.catalog", (files / "catalog.json").string()));
        ASSERT_TRUE(s.Set("content.host", server.base()));
        ASSERT_TRUE(s.Set("network.reachable", "yes"));
        ASSERT_TRUE(s.Set("content.stall_timeout_seconds", 1.0));
    }
    void Fault(const std::string& key, HttpFault fault, int ms = 0) {
        for (const auto& deck : decks)
            if (deck.key == key)
                for (const auto& [name, bytes] : deck.files) server.SetFault("/" + key + "/" + name, fault, ms);
    }
};

}  // namespace testing_support
