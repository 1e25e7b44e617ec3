/*
 * Reads little-endian integers, byte runs and length-prefixed strings from a span, moving one
 * position forward. Consuming reads go through take(), which checks the remaining bytes before it
 * advances. The spans and views returned point into the caller's bytes, which must outlive them.
 */
#include "platform/nrbf/byte_cursor.h"

#include <cstdio>

namespace nrbf::detail {

void ByteCursor::fail_at(std::size_t offset, const std::string& what) {
    char where[32];
    std::snprintf(where, sizeof where, "offset 0x%zx: ", offset);
    throw DecodeError(where + what);
}

std::span<const std::uint8_t> ByteCursor::take(std::size_t count) {
    // Comparing with remaining() avoids the overflow that pos_ + count could have.
    if (count > remaining()) {
        fail("the stream ends early: " + std::to_string(count) + " byte(s) needed, " + std::to_string(remaining()) +
             " left");
    }
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
}

std::uint8_t ByteCursor::u8() { return take(1)[0]; }

std::uint8_t ByteCursor::peek() const {
    if (remaining() == 0) fail("the stream ends early: 1 byte needed, 0 left");
    return bytes_[pos_];
}

std::uint64_t ByteCursor::unsigned_le(std::size_t width) {
    auto raw = take(width);
    std::uint64_t v = 0;
    // Each byte is widened before the shift: 34 12 gives 0x34 | 0x1200 = 0x1234.
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{raw[i]} << (8 * i);
    return v;
}

std::int32_t ByteCursor::i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(unsigned_le(4))); }

std::string_view ByteCursor::length_prefixed() {
    // Kept so that length errors name the start of the prefix.
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) fail_at(start, "string length prefix longer than 5 bytes");
        const std::uint8_t b = u8();
        // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= std::uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) fail_at(start, "string length " + std::to_string(length) + " is out of range");
    if (length > remaining()) {
        fail_at(start, "string of " + std::to_string(length) + " bytes runs past the end (" +
                           std::to_string(remaining()) + " left)");
    }
    auto bytes = take(static_cast<std::size_t>(length));
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace nrbf::detail
