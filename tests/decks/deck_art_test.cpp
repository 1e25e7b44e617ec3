/*
 * Loads the images of each deck from the built asset folder through a content store and checks
 * their number and size. Downloadable decks are first fetched with DownloadDependencies, while
 * packed ones must load without that step. The test is skipped when the art has not been built.
 */
#include "decks/deck_catalog.h"
#include "platform/content/content_store.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Every face of every deck, packed or on the development content host, through the loader.
class DeckArtTest : public testing_support::EngineTest {};

TEST_F(DeckArtTest, EveryDeckLoadsAtLeast36SquareFaces) {
    const std::filesystem::path generated = GEMELAS_GENERATED_DIR;
    if (!std::filesystem::exists(generated / "assets" / "content" / "catalog.json") ||
        !std::filesystem::is_directory(generated / "assets" / "Decks"))
        GTEST_SKIP() << "the deck art is not built in " << generated;

    std::vector<std::string> packed(decks::kBuiltInDecks.begin(), decks::kBuiltInDecks.end());
    content::ContentStore store(*engine, content::ContentConfig::FromEngine(*engine, packed));
    // Without this, the downloads below would depend on a reachable host and not on the built
    // files.
    ASSERT_FALSE(store.RequiresNetwork()) << "the default content host is the built folder";

    auto wait = [&](const auto& op) {
        // Stops after 600 frames. An operation still running then fails the status check that
        // follows, so a stuck load cannot hang the test.
        for (int i = 0; i < 600 && !op.done(); ++i) engine->Frame();
    };
    std::vector<std::string_view> all(decks::kBuiltInDecks.begin(), decks::kBuiltInDecks.end());
    all.insert(all.end(), decks::kDownloadableDecks.begin(), decks::kDownloadableDecks.end());
    for (const auto key : all) {
        SCOPED_TRACE(std::string(key));
        // A deck that is neither downloadable nor packed fails in the other branch.
        if (store.IsDownloadable(key)) {
            auto download = store.DownloadDependencies(key);
            wait(download);
            ASSERT_EQ(download.status(), content::OperationStatus::Succeeded) << download.error();
        } else {
            ASSERT_TRUE(store.IsPacked(key));
        }
        auto images = store.LoadImages(key);
        wait(images);
        ASSERT_EQ(images.status(), content::OperationStatus::Succeeded) << images.error();
        EXPECT_GE(images.result().size(), 36u);
        for (const auto& texture : images.result()) {
            EXPECT_EQ(texture->width(), 256) << texture->name();
            EXPECT_EQ(texture->height(), 256) << texture->name();
        }
    }
}

}  // namespace
