/*
 * Builds a stream as a growing byte string through chained calls: an append returns the same
 * object, so a record is written by naming its parts in wire order. Multi-byte integers go out low
 * byte first. Nothing checks the result, so a test can also assemble malformed input.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace nrbf_test {

/// Hand-assembles MS-NRBF bytes for cases no fixture has.
class StreamBytes {
public:
    /// Starts with a SerializationHeader naming `root_id`.
    explicit StreamBytes(std::int32_t root_id = 1) { u8(0).i32(root_id).i32(-1).i32(1).i32(0); }

    StreamBytes& u8(std::uint8_t v) {
        bytes_ += static_cast<char>(v);
        return *this;
    }
    StreamBytes& i16(std::int16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
    StreamBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    /// A LengthPrefixedString.
    StreamBytes& lps(std::string_view s) {
        std::size_t n = s.size();
        // A do-while, so an empty string still gets its one zero length byte. Seven bits go out
        // per byte, lowest first, with 0x80 set while more follow: length 200 becomes C8 01.
        do {
            const auto low = static_cast<std::uint8_t>(n & 0x7F);
            n >>= 7;
            u8(n ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (n);
        bytes_ += s;
        return *this;
    }
    StreamBytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).lps(name); }
    StreamBytes& string(std::int32_t id, std::string_view text) { return u8(6).i32(id).lps(text); }
    StreamBytes& reference(std::int32_t id) { return u8(9).i32(id); }
    StreamBytes& typed_int32(std::int32_t v) { return u8(8).u8(8).i32(v); }
    StreamBytes& end() { return u8(11); }

    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace nrbf_test
