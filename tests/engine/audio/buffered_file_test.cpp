/*
 * Checks the buffered file stream against SDL's own by applying the same random reads and seeks to
 * both and comparing results after each step. A second test covers a file that does not exist.
 */
#include "engine/audio/buffered_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <SDL_error.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Stream {
    SDL_RWops* rw;
    // Closes the stream also when an ASSERT leaves the test early; the check covers one that
    // failed to open.
    ~Stream() {
        if (rw) SDL_RWclose(rw);
    }
};

// Every read and seek through the buffered stream gives the same bytes, counts and positions
// as SDL's own file stream, whatever the buffer's size against the reads.
TEST(BufferedFile, ReadsAndSeeksLikeAPlainFileStream) {
    testing_support::TempDir dir;
    std::string bytes(1000, '\0');
    // The i / 256 term shifts the pattern in each block: byte 0 is 0 but byte 256 is 1, so data
    // from the wrong block is noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
    testing_support::WriteFile(dir / "tema.wav", bytes);
    const auto file = dir / "tema.wav";

    // Reads take 1 to 600 bytes, so these sizes range from far below a read to more than the whole
    // file.
    for (const std::size_t buffer : {1u, 7u, 64u, 4096u}) {
        SCOPED_TRACE("buffer " + std::to_string(buffer));
        Stream plain{SDL_RWFromFile(file.c_str(), "rb")};
        Stream ours{engine::OpenBufferedFile(file, buffer)};
        ASSERT_NE(plain.rw, nullptr);
        ASSERT_NE(ours.rw, nullptr) << SDL_GetError();
        EXPECT_EQ(SDL_RWsize(ours.rw), 1000);
        // A fixed seed for each buffer size makes a failing step repeatable.
        std::mt19937 random(static_cast<unsigned>(buffer));
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int what = static_cast<int>(random() % 6);
            if (what < 3) {  // read 1..150 objects of 1, 2 or 4 bytes
                const std::size_t size = std::size_t{1} << (random() % 3);
                const std::size_t count = 1 + random() % 150;
                // Both start with the same filling, so the bytes after a short read must match
                // too.
                std::vector<unsigned char> a(size * count, 0xee), b(size * count, 0xee);
                ASSERT_EQ(SDL_RWread(ours.rw, b.data(), size, count), SDL_RWread(plain.rw, a.data(), size, count));
                ASSERT_EQ(a, b);
            } else {
                const int whence = what == 3 ? RW_SEEK_SET : what == 4 ? RW_SEEK_CUR : RW_SEEK_END;
                // Gives -50 to 1049 from the start and -550 to 549 otherwise, so targets fall
                // before, inside and past the 1000 bytes.
                const Sint64 offset = static_cast<Sint64>(random() % 1100) - (whence == RW_SEEK_SET ? 50 : 550);
                const Sint64 expected = SDL_RWseek(plain.rw, offset, whence);
                if (expected < 0) {
                    const Sint64 before = SDL_RWtell(ours.rw);
                    EXPECT_LT(SDL_RWseek(ours.rw, offset, whence), 0);
                    ASSERT_EQ(SDL_RWtell(ours.rw), before) << "a refused seek moved the stream";
                } else {
                    ASSERT_EQ(SDL_RWseek(ours.rw, offset, whence), expected);
                }
            }
            ASSERT_EQ(SDL_RWtell(ours.rw), SDL_RWtell(plain.rw));
        }
    }
}

TEST(BufferedFile, AMissingFileIsNullWithItsName) {
    testing_support::TempDir dir;
    EXPECT_EQ(engine::OpenBufferedFile(dir / "NoHay.wav", 4096), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("NoHay.wav"), std::string::npos);
}

}  // namespace
