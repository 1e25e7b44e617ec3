/*
 * Packs a local time into one 64-bit number and unpacks it: the low 62 bits hold the ticks and the
 * top two say how to read them. The text functions wrap the same conversions in decimal form.
 */
#include "data/binary_date.h"

#include <charconv>

namespace data {
namespace {

constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

}  // namespace

std::int64_t ToBinaryDate(LocalDateTime local) {
    std::int64_t utc = local.ticks() - std::int64_t{local.UtcOffsetMinutes()} * 60 * LocalDateTime::TICKS_PER_SECOND;
    // A date near year 1 east of Greenwich falls before the epoch: kept modulo the ceiling.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
}

LocalDateTime FromBinaryDate(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // Undoes the wrap made when writing: 01:00 on the very first day at UTC+2 is stored as the
        // ceiling minus one hour, which lies in the last day below the ceiling and so becomes
        // minus one hour again.
        if (ticks > kTicksCeiling - LocalDateTime::TICKS_PER_DAY) ticks -= kTicksCeiling;
        return LocalDateTime::FromUtcTicks(ticks);
    }
    if (bits & kKindUtc) return LocalDateTime::FromUtcTicks(ticks);
    return LocalDateTime(ticks);
}

std::string ToBinaryDateText(LocalDateTime local) { return std::to_string(ToBinaryDate(local)); }

std::optional<LocalDateTime> ParseBinaryDateText(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character it cannot use, so `end` must reach the end of the
    // text; "12x" is refused here.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return FromBinaryDate(value);
}

}  // namespace data
