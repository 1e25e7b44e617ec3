/*
 * Checks how a JSON catalogue becomes a list of decks, and which names count as plain. Small
 * builders glue the documents together from raw strings, so a case can put a wrong type or an
 * unsafe name into one field and keep the rest valid. A document that is wrong as a whole gives no
 * catalogue and an error text. A single bad deck costs only that deck and leaves a line in the
 * log.
 */
#include "engine/core/log.h"
#include "platform/content/catalog.h"
#include "platform/content/plain_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Has the length and alphabet of a hex SHA-256, which is all that parsing can check, as it has no
// file bytes to hash.
const std::string kSha(64, 'a');

std::string Deck(const std::string& key, const std::string& files) {
    return R"({"key":")" + key + R"(","files":[)" + files + "]}";
}
// The size goes in without quotes: "10" becomes the number 10, while "\"10\"" becomes a JSON
// string, which the parser must refuse.
std::string File(const std::string& name, const std::string& size = "10", const std::string& sha = kSha) {
    return R"({"name":")" + name + R"(","size":)" + size + R"(,"sha256":")" + sha + R"("})";
}
std::string Doc(const std::string& decks) { return R"({"version":1,"decks":[)" + decks + "]}"; }

TEST(CatalogTest, ReadsDecksInOrderWithTheirFiles) {
    std::string error;
    const auto catalog = content::Catalog::Parse(
        Doc(Deck("c_ropa", File("00.png", "10") + "," + File("01.png", "32")) + "," + Deck("c_retro", File("00.png"))),
        &error);
    ASSERT_TRUE(catalog) << error;
    ASSERT_EQ(catalog->decks().size(), 2u);
    EXPECT_EQ(catalog->decks()[0].key, "c_ropa");
    EXPECT_EQ(catalog->decks()[1].key, "c_retro");
    // 10 + 32, the sizes of the two files of c_ropa.
    EXPECT_EQ(catalog->decks()[0].TotalSize(), 42);
    EXPECT_EQ(catalog->decks()[0].files[1].name, "01.png");
    ASSERT_NE(catalog->Find("c_retro"), nullptr);
    // Keys are matched by exact case.
    EXPECT_EQ(catalog->Find("C_RETRO"), nullptr);
}

TEST(CatalogTest, RefusesDocumentsThatAreNoCatalogue) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"not json", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"version":2,"decks":[]})", "version"},
        {R"({"decks":[]})", "version"},
        {R"({"version":1})", "decks"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(content::Catalog::Parse(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

// A bad entry never reaches a path or a URL: its deck is left out, the others stay.
TEST(CatalogTest, LeavesOutDecksWithUnsafeOrBrokenEntries) {
    const struct {
        std::string deck;
        const char* logged;
    } cases[] = {
        {Deck("../etc", File("00.png")), "not a plain name"},
        {Deck("a/b", File("00.png")), "not a plain name"},
        {Deck("", File("00.png")), "not a plain name"},
        {Deck("c_x", File("../../x.png")), "not a plain name"},
        {Deck("c_x", File("sub/00.png")), "not a plain name"},
        {Deck("c_x", File("%2e%2e")), "not a plain name"},
        {Deck("c_x", File(".hidden")), "not a plain name"},
        {Deck("c_x", File("00.png", "-1")), "impossible size"},
        {Deck("c_x", File("00.png", "\"10\"")), "integer size"},
        {Deck("c_x", File("00.png", "10", std::string(64, 'A'))), "sha256"},
        {Deck("c_x", File("00.png", "10", "abc")), "sha256"},
        {Deck("c_x", File("00.png") + "," + File("00.png")), "twice"},
        {R"({"key":"c_x"})", "no file list"},
        {Deck("c_ok", File("01.png")), "listed twice"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged for an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        std::string error;
        // The good deck comes first, so in the last case, where the second deck is also called
        // c_ok, the first one wins and its file list does not grow.
        const auto catalog = content::Catalog::Parse(Doc(Deck("c_ok", File("00.png")) + "," + c.deck), &error);
        ASSERT_TRUE(catalog) << error;
        ASSERT_EQ(catalog->decks().size(), 1u) << c.deck;
        EXPECT_EQ(catalog->decks()[0].key, "c_ok");
        EXPECT_EQ(catalog->decks()[0].files.size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << c.deck;
    }
}

TEST(PlainNameTest, AcceptsOnlySinglePlainSegments) {
    for (const char* ok : {"c_ropa", "00.png", "a-b.c_d", "C_Ropa"}) EXPECT_TRUE(content::IsPlainName(ok)) << ok;
    for (const char* bad : {"", ".", "..", ".x", "a/b", "a\\b", "a b", "a%2f", "a?b", "a#b", "a:b", "ñ"})
        EXPECT_FALSE(content::IsPlainName(bad)) << bad;
    // Length is bounded too: each of these 101 letters is allowed, but together they are too many.
    EXPECT_FALSE(content::IsPlainName(std::string(101, 'a')));
}

}  // namespace
