/*
 * Turns bytes into Base64 text and back, using one alphabet and a lookup table built from it at
 * compile time. Encoding packs three bytes into a 24-bit number and cuts it into four six-bit
 * indices; decoding looks each character up and rebuilds that number. The two functions share only
 * these constants and keep no state between calls.
 */
#include "data/base64.h"

#include <array>
#include <cstdint>

namespace data {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that `v >= 0` alone tells a sextet from the rest; 0 could not serve
// as one, being the value of "A".
constexpr std::int8_t INVALID = -1;
constexpr std::int8_t SPACE = -2;
constexpr std::int8_t PAD = -3;

constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = INVALID;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    for (unsigned char c : {' ', '\t', '\r', '\n'}) table[c] = SPACE;
    table['='] = PAD;
    return table;
}
constexpr auto TABLE = MakeTable();

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    // Rounds up to whole groups of four and fills them with "=", so the tail step below overwrites
    // only the places that carry data: 1 byte gives (1 + 2) / 3 * 4 = 4 characters.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        o[0] = ALPHABET[v >> 18];
        o[1] = ALPHABET[(v >> 12) & 63];
        o[2] = ALPHABET[(v >> 6) & 63];
        o[3] = ALPHABET[v & 63];
        o += 4;
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A lone "A" (0x41) makes v = 0x410000, whose top two indices are both 16, so the result
        // is "QQ==".
        std::uint32_t v = std::uint32_t{in[i]} << 16;
        if (rest == 2) v |= std::uint32_t{in[i + 1]} << 8;
        o[0] = ALPHABET[v >> 18];
        o[1] = ALPHABET[(v >> 12) & 63];
        if (rest == 2) o[2] = ALPHABET[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // An upper bound, cut to the written length at the end; the extra 3 bytes leave room for an
    // incomplete last group.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* o = out.data();
    std::uint32_t group = 0;
    int count = 0;    // sextets in the current group
    int padding = 0;  // "=" seen; only more padding and white space may follow
    for (const char ch : text) {
        const std::int8_t v = TABLE[static_cast<unsigned char>(ch)];
        if (v >= 0) {
            if (padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(v);
            if (++count == 4) {
                o[0] = static_cast<char>(group >> 16);
                o[1] = static_cast<char>((group >> 8) & 0xFF);
                o[2] = static_cast<char>(group & 0xFF);
                o += 3;
                group = 0;
                count = 0;
            }
        } else if (v == PAD) {
            // Padding completes a group of two or three sextets.
            if (padding == 0 && count < 2) return std::nullopt;
            if (count + ++padding > 4) return std::nullopt;
        } else if (v == INVALID) {
            return std::nullopt;
        }
    }
    if (padding > 0) {
        if (count + padding != 4) return std::nullopt;
        // Two sextets hold 12 bits, one byte and 4 spare; three hold 18, two bytes and 2 spare.
        // The spare bits are dropped unchecked: "QQ==" gives 1040 >> 4 = 65, "A".
        if (count == 2) {
            *o++ = static_cast<char>(group >> 4);
        } else {
            *o++ = static_cast<char>(group >> 10);
            *o++ = static_cast<char>((group >> 2) & 0xFF);
        }
    } else if (count != 0) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace data
