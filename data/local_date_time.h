#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

/// A date and time on the device's wall clock, kept as 100 ns ticks since 0001-01-01 00:00
/// (the unit and epoch of the old game's dates, so legacy values carry over exactly).
class LocalDateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;

    struct Civil {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        std::int64_t fraction = 0;  ///< ticks below the second, 0 to 9 999 999
    };

    constexpr LocalDateTime() = default;
    /// Ticks outside 0..MAX_TICKS are clamped.
    constexpr explicit LocalDateTime(std::int64_t ticks)
        : ticks_(ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks)) {}

    static LocalDateTime Now();
    /// The wall-clock time of the UTC instant `utcTicks` (same unit and epoch).
    static LocalDateTime FromUtcTicks(std::int64_t utcTicks);
    /// nullopt for a date or time that does not exist on the calendar.
    static std::optional<LocalDateTime> FromCivil(const Civil& civil);

    std::int64_t ticks() const { return ticks_; }
    Civil ToCivil() const;
    /// Midnight of the same day.
    LocalDateTime Date() const { return LocalDateTime(ticks_ - ticks_ % TICKS_PER_DAY); }
    /// The device zone's offset from UTC at this wall-clock time, in whole minutes.
    int UtcOffsetMinutes() const;

    /// "2024-03-15T18:30:00.25-03:00": fractions with trailing zeros dropped (no point when
    /// there are none), then the local offset.
    std::string ToRoundTripString() const;
    /// Appends the round-trip form to `out`.
    void AppendRoundTrip(std::string& out) const;
    /// Reads the round-trip form back into local time; a text without an offset is taken as
    /// local, "Z" as UTC. nullopt when the text is not such a date.
    static std::optional<LocalDateTime> ParseRoundTrip(std::string_view text);

    /// The invariant culture's general form, month first: "05/01/2024 00:00:00".
    std::string ToInvariantString() const;
    /// "M/d/yyyy", optionally followed by " H:mm" or " H:mm:ss"; nullopt otherwise.
    static std::optional<LocalDateTime> ParseInvariant(std::string_view text);

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace data
