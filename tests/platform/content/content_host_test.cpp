/*
 * Checks how the content host setting becomes a base URL. An empty setting looks for a
 * content-host folder beside each asset root and ends at the build tree, while a given one must be
 * a web or file address. Refusals come back as an empty result with an error text.
 */
#include "platform/content/content_host.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentHostTest, EmptySettingPointsAtTheFolderBesideThePackedAssets) {
    testing_support::TempDir dir;
    // Listed first but with no content-host beside it, so the search has to go on to the second
    // root.
    std::filesystem::create_directories(dir.path() / "bare" / "assets");
    std::filesystem::create_directories(dir.path() / "built" / "assets");
    std::filesystem::create_directories(dir.path() / "built" / "content-host");
    std::string error;
    const auto host =
        content::ResolveContentHost("", {dir.path() / "bare" / "assets", dir.path() / "built" / "assets"}, &error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(*host, "file://" + (dir.path() / "built" / "content-host").string());
}

TEST(ContentHostTest, EmptySettingWithoutAFolderFallsBackToTheBuildTree) {
    std::string error;
    const auto host = content::ResolveContentHost("", {}, &error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(*host, "file://" + std::string(GEMELAS_GENERATED_DIR) + "/content-host");
}

TEST(ContentHostTest, TakesWebAndFolderAddressesAndRefusesOthers) {
    const struct {
        const char* setting;
        const char* base;  // null: refused
    } cases[] = {
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"https://cdn.example.org/decks/", "https://cdn.example.org/decks"},
        {"file:///srv/content//", "file:///srv/content"},
        {"ftp://example.org", nullptr},
        {"example.org/decks", nullptr},
        {"/srv/content", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        // Trailing slashes are cut, even two of them, so that a path starting with a slash can be
        // appended to the base.
        const auto host = content::ResolveContentHost(c.setting, {}, &error);
        if (c.base) {
            ASSERT_TRUE(host) << c.setting << ": " << error;
            EXPECT_EQ(*host, c.base);
        } else {
            EXPECT_FALSE(host) << c.setting;
            EXPECT_NE(error.find("content.host"), std::string::npos);
        }
    }
}

TEST(ContentHostTest, FolderUrlsEscapeWhatAUrlCannotHold) {
    // The space becomes %20, ñ its two UTF-8 bytes C3 B1, and # becomes %23, as it would otherwise
    // start a fragment. Slashes stay.
    EXPECT_EQ(content::FileUrl("/tmp/my decks/ñ#1"), "file:///tmp/my%20decks/%C3%B1%231");
}

}  // namespace
