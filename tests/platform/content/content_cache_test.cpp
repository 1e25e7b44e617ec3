/*
 * Checks when the cache on disk calls a file present, and what its index adds to that. Each test
 * stores bytes through the cache, then changes the file or the index directly on disk and asks
 * again. A file is present if its size and time match the index, or else if its digest matches the
 * catalogue entry. The index is read when a cache is constructed and written by SaveIndex, so a
 * second cache over the same folder stands for a restart.
 */
#include "engine/core/log.h"
#include "platform/content/content_cache.h"
#include "platform/content/sha256.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class ContentCacheTest : public ::testing::Test {
protected:
    // Size and digest come from the data itself, so the entry matches until a test alters the file
    // on disk.
    static content::CatalogFile Entry(const std::string& name, const std::string& data) {
        return {name, static_cast<std::int64_t>(data.size()), content::Sha256Hex(data)};
    }
    testing_support::TempDir dir;
    const std::string bytes = std::string(1000, 'a') + "end";
};

TEST_F(ContentCacheTest, StoredFilesArePresentAcrossRestarts) {
    const auto file = Entry("00.png", bytes);
    {
        content::ContentCache cache(dir.path());
        EXPECT_FALSE(cache.IsPresent("k", file));
        // A result that tests true means failure here, hence ASSERT_FALSE around a call that must
        // succeed.
        ASSERT_FALSE(cache.Store("k", file, bytes));
        EXPECT_TRUE(cache.IsPresent("k", file));
        cache.SaveIndex();
    }
    content::ContentCache again(dir.path());
    EXPECT_TRUE(again.IsPresent("k", file));
    EXPECT_EQ(testing_support::ReadFile(dir.path() / "k" / "00.png"), bytes);
}

// The index spares the hash only while size and modification time are what it recorded;
// a change of either brings the digest check back, and a file that fails it is removed.
TEST_F(ContentCacheTest, ChangedFilesAreHashedAgain) {
    const auto file = Entry("00.png", bytes);
    content::ContentCache cache(dir.path());
    ASSERT_FALSE(cache.Store("k", file, bytes));
    const auto path = dir.path() / "k" / "00.png";
    const auto recorded = std::filesystem::last_write_time(path);

    std::string same_size = bytes;
    // Same length, other digest: only hashing could tell the two apart.
    same_size[0] = 'b';
    testing_support::WriteFile(path, same_size);
    std::filesystem::last_write_time(path, recorded);
    EXPECT_TRUE(cache.IsPresent("k", file));  // the index is trusted: not re-read

    // The altered bytes are still there. Moving the time alone brings the hash back, which fails
    // and removes the file.
    std::filesystem::last_write_time(path, recorded + std::chrono::seconds(5));
    EXPECT_FALSE(cache.IsPresent("k", file));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Touched but unchanged: hashed again and kept.
    ASSERT_FALSE(cache.Store("k", file, bytes));
    std::filesystem::last_write_time(path, recorded + std::chrono::seconds(9));
    EXPECT_TRUE(cache.IsPresent("k", file));
}

TEST_F(ContentCacheTest, CountsTheBytesOfMissingAndDamagedFiles) {
    content::CatalogDeck deck{"k", {Entry("00.png", bytes), Entry("01.png", "xyz"), Entry("02.png", "12345")}};
    content::ContentCache cache(dir.path());
    // 1003 + 3 + 5 = 1011 bytes, as nothing is stored yet.
    EXPECT_EQ(cache.MissingBytes(deck), deck.TotalSize());
    ASSERT_FALSE(cache.Store("k", deck.files[0], bytes));
    ASSERT_FALSE(cache.Store("k", deck.files[1], "xyz"));
    EXPECT_EQ(cache.MissingBytes(deck), 5);
    // A cut file counts in full, 1003 bytes and not the 903 it lacks, because it is fetched again
    // whole: 1003 + 5 = 1008.
    std::filesystem::resize_file(dir.path() / "k" / "00.png", 100);
    EXPECT_EQ(cache.MissingBytes(deck), static_cast<std::int64_t>(bytes.size()) + 5);
}

TEST_F(ContentCacheTest, AnUnreadableIndexOnlyCostsARecheck) {
    const auto file = Entry("00.png", bytes);
    {
        content::ContentCache cache(dir.path());
        ASSERT_FALSE(cache.Store("k", file, bytes));
        cache.SaveIndex();
    }
    testing_support::WriteFile(dir.path() / "index.json", "{ broken");
    // Must exist before the cache is constructed, since that is when the index is read and the
    // complaint logged.
    engine::LogCapture log;
    content::ContentCache cache(dir.path());
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_TRUE(cache.IsPresent("k", file));
    cache.SaveIndex();
    EXPECT_NE(testing_support::ReadFile(dir.path() / "index.json").find("k/00.png"), std::string::npos);
}

}  // namespace
