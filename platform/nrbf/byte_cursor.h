#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nrbf::detail {

/// Raised inside the decoder only; read_graph turns it into an Error.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds-checked little-endian reads over the stream's bytes.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t u8();
    /// The next byte, not consumed.
    std::uint8_t peek() const;
    std::int32_t i32();
    /// Reads an unsigned little-endian integer of `width` bytes (1 to 8).
    std::uint64_t unsigned_le(std::size_t width);
    std::span<const std::uint8_t> take(std::size_t count);
    /// A LengthPrefixedString: a 7-bit encoded byte count, then that many bytes.
    std::string_view length_prefixed();

    [[noreturn]] void fail(const std::string& what) const { fail_at(pos_, what); }
    [[noreturn]] static void fail_at(std::size_t offset, const std::string& what);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace nrbf::detail
