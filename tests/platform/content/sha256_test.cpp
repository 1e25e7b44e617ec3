/*
 * Holds the project's SHA-256 to fixed digests and to OpenSSL's answer for the same bytes. Both
 * tests go through each block function that Sha256BlockFunctions() returns, so each way of
 * compressing must give the same result. The random generator has a fixed seed, so a length that
 * fails will fail again on the next run.
 */
#include "platform/content/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

namespace {

// EVP_Digest sets `length` (32 for SHA-256), so only the filled part of the larger array is read.
// Each byte gives two lowercase digits, high half first.
std::string OpenSslHex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

TEST(Sha256Test, PublishedDigests) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The third message is 56 bytes, so its padding needs a second block; the last fills exactly
    // 15625 blocks of 64.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content::Sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
        for (content::Sha256Blocks blocks : content::Sha256BlockFunctions()) {
            content::Sha256 hasher(blocks);
            hasher.Update(c.message);
            EXPECT_EQ(hasher.FinishHex(), c.digest) << c.message.size() << " bytes";
        }
    }
}

// Every length up to a few blocks (the padding's edges at 55, 56 and 64 bytes), fed in uneven
// pieces, each way of compressing against OpenSSL; a finished hasher starts over.
TEST(Sha256Test, AgreesWithOpenSslAtEveryLengthAndPiecing) {
    std::mt19937 random(7);
    std::string bytes(300, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    for (content::Sha256Blocks blocks : content::Sha256BlockFunctions()) {
        // One hasher serves all 301 lengths, so state left behind by FinishHex would spoil the
        // next digest.
        content::Sha256 hasher(blocks);
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            const std::string_view message(bytes.data(), length);
            for (std::size_t at = 0; at < length;) {
                const std::size_t piece = std::min<std::size_t>(length - at, 1 + random() % 70);
                hasher.Update(message.substr(at, piece));
                at += piece;
            }
            ASSERT_EQ(hasher.FinishHex(), OpenSslHex(message)) << length << " bytes";
        }
    }
}

}  // namespace
