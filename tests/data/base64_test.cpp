/*
 * Checks the Base64 encoder and decoder against each other and against fixed texts. Encoding
 * always succeeds here, while decoding may fail, and the failure is a false result, distinct from
 * the empty text that "" decodes to.
 */
#include "data/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, MatchesTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(data::EncodeBase64(plain), coded);
        EXPECT_EQ(data::DecodeBase64(coded), plain) << coded;
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Lengths 256, 255, 254 and 253 leave 1, 0, 2 and 1 bytes over a multiple of three, so each
    // padding form occurs.
    for (std::size_t cut = 0; cut < 4; ++cut) {
        const std::string part = bytes.substr(cut);
        const std::string coded = data::EncodeBase64(part);
        EXPECT_EQ(coded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(data::DecodeBase64(coded), part);
    }
}

TEST(Base64, SkipsWhiteSpaceOnly) {
    EXPECT_EQ(data::DecodeBase64("Zm9v\nYmFy\r\n"), "foobar");
    // Spaces are skipped even between and after the padding signs.
    EXPECT_EQ(data::DecodeBase64(" Zg = = "), "f");
}

TEST(Base64, RejectsWhatIsNotBase64) {
    // Among these are missing padding, data after the padding, the URL alphabet's - and _, and
    // bytes outside ASCII.
    for (const char* text : {"Zm9", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-v", "Zm_v", "=Zm9", "Zg==\x01", "eyJ\xc3\xa1"})
        EXPECT_FALSE(data::DecodeBase64(text)) << text;
}

}  // namespace
