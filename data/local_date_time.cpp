/*
 * Converts a local wall-clock time, held as 100-nanosecond ticks since 0001-01-01, to and from
 * calendar fields, UTC and two text forms. The parsers collect fields into a Civil and pass them
 * to FromCivil, which checks the ranges; the writers start from ToCivil. The stored ticks carry no
 * zone, so the offset is looked up when it is needed, through OffsetAtUtc. Bad text or fields out
 * of range give nullopt.
 */
#include "data/local_date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace data {
namespace {

using Ticks = std::int64_t;
constexpr Ticks TICKS_PER_MINUTE = 60 * LocalDateTime::TICKS_PER_SECOND;
// Seconds from 0001-01-01 to 1970-01-01, the epoch of time_t.
constexpr std::int64_t UNIX_EPOCH_SECONDS = 62'135'596'800;
// The same span in days: 719162 * 86400 = 62135596800. The two constants must agree, because the
// calendar conversions count in days and the UTC ones in seconds.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls at the end of its year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Eras are blocks of 400 years, or 146097 days. The correction for negative years makes the
    // division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. (153 * mp + 2) / 5 gives the days before month mp,
    // with March as 0: April, mp 1, gives 31 and May gives 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 in this count. That date has era 4, year 369 and day
    // 306, so doe is 135080 and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Ymd {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, by the same eras and March-based years. For z = 0, doe is 135080,
// yoe 369, doy 306 and mp 10, which gives 1970-01-01 again.
constexpr Ymd CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 lands on the right year even
    // on the last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get the year back here.
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; FromCivil checks the month before calling.
constexpr int DaysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds down where plain division rounds towards zero: -1 tick is in second -1, not in second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The zone's offset in seconds at a UTC instant given in seconds since 1970.
std::int64_t OffsetAtUtc(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the system cannot convert the instant, the time is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Parses exactly `width` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t width) {
    // `pos` moves on success alone, so a failed read leaves it at the start of the field.
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return value;
}

// Parses 1 to `maxWidth` digits at `pos`.
std::optional<int> SomeDigits(std::string_view text, std::size_t& pos, std::size_t maxWidth) {
    // Measures the run of digits first and leaves the reading to Digits. A longer run is cut at
    // `maxWidth`: from "123/" with width 2 it takes 12, and the caller's check for the separator
    // then fails at the 3.
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxWidth && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos) return std::nullopt;
    return Digits(text, pos, end - pos);
}

// Steps over the character just when it matches, so it also serves to test for an optional part.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// The offset is a whole number of seconds, so the fraction of a second is kept. With an offset of
// 7200 s, 12:00 UTC becomes 14:00.
LocalDateTime LocalDateTime::FromUtcTicks(std::int64_t utcTicks) {
    const std::int64_t unixSeconds = FloorDiv(utcTicks, TICKS_PER_SECOND) - UNIX_EPOCH_SECONDS;
    return LocalDateTime(utcTicks + OffsetAtUtc(unixSeconds) * TICKS_PER_SECOND);
}

LocalDateTime LocalDateTime::Now() {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return FromUtcTicks(sinceEpoch.count() + UNIX_EPOCH_SECONDS * TICKS_PER_SECOND);
}

// Rejects a field out of range instead of carrying it over: 30 February and second 60 both give
// nullopt. Years 1 to 9999 keep the result within four-digit dates.
std::optional<LocalDateTime> LocalDateTime::FromCivil(const Civil& c) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > DaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
        c.second < 0 || c.second > 59 || c.fraction < 0 || c.fraction >= TICKS_PER_SECOND)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) + UNIX_EPOCH_DAYS;
    const std::int64_t seconds = days * 86'400 + c.hour * 3600 + c.minute * 60 + c.second;
    return LocalDateTime(seconds * TICKS_PER_SECOND + c.fraction);
}

// Expects ticks of 0 or more, since plain / and % would give negative parts of a day below that.
LocalDateTime::Civil LocalDateTime::ToCivil() const {
    const std::int64_t days = ticks_ / TICKS_PER_DAY;
    const std::int64_t inDay = ticks_ % TICKS_PER_DAY;
    const Ymd ymd = CivilFromDays(days - UNIX_EPOCH_DAYS);
    const std::int64_t seconds = inDay / TICKS_PER_SECOND;
    return {ymd.year,
            ymd.month,
            ymd.day,
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60),
            inDay % TICKS_PER_SECOND};
}

int LocalDateTime::UtcOffsetMinutes() const {
    // Only localtime_r: mktime re-reads the zone file on every call, far too slow for a save
    // that dates every level. Find the offset o with offset(wall - o) == o.
    const std::int64_t wall = ticks_ / TICKS_PER_SECOND - UNIX_EPOCH_SECONDS;
    // A first guess that reads the wall clock as if it were UTC, which is right unless the offset
    // changes close by.
    const std::int64_t first = OffsetAtUtc(wall);
    std::int64_t offset = first;
    // Example with a zone going from -5 h to -4 h at 07:00 UTC: for wall time 04:00 the guess is
    // -5 h, the second lookup at 09:00 UTC gives -4 h, and the check at 08:00 UTC confirms -4 h.
    if (const std::int64_t second = OffsetAtUtc(wall - first); second != first) {
        // Near a change of offset; in a skipped hour no offset fits and the earlier one stands.
        if (OffsetAtUtc(wall - second) == second) offset = second;
    }
    // An offset of more than 18 hours either way is reported as 0.
    if (offset > 18 * 3600 || offset < -18 * 3600) return 0;
    // Offsets such as the old local mean times carry seconds; the text form keeps whole minutes.
    return static_cast<int>(offset / 60);
}

std::string LocalDateTime::ToRoundTripString() const {
    std::string out;
    AppendRoundTrip(out);
    return out;
}

void LocalDateTime::AppendRoundTrip(std::string& out) const {
    const Civil c = ToCivil();
    // The longest text takes 33 characters: 19 for date and time, 8 for the fraction and 6 for the
    // offset.
    char buffer[40];
    char* p = buffer;
    // Writes the digits from right to left, padded with zeros. The value must not be negative and
    // must fit the width, as higher digits are dropped.
    const auto put = [&p](std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        p += width;
    };
    put(c.year, 4);
    *p++ = '-';
    put(c.month, 2);
    *p++ = '-';
    put(c.day, 2);
    *p++ = 'T';
    put(c.hour, 2);
    *p++ = ':';
    put(c.minute, 2);
    *p++ = ':';
    put(c.second, 2);
    // A fraction of 5000000 ticks is written as ".5". The trimming loop stops in time because the
    // fraction is not 0.
    if (c.fraction != 0) {
        *p++ = '.';
        put(c.fraction, 7);
        while (p[-1] == '0') --p;
    }
    const int offset = UtcOffsetMinutes();
    // The sign is written apart because `put` takes no negative values: -330 minutes becomes
    // "-05:30".
    const int magnitude = offset < 0 ? -offset : offset;
    *p++ = offset < 0 ? '-' : '+';
    put(magnitude / 60, 2);
    *p++ = ':';
    put(magnitude % 60, 2);
    out.append(buffer, p);
}

// What follows the seconds decides the reading: nothing means wall clock as it stands, "Z" means
// UTC, and an offset is compared with this zone's own before converting.
std::optional<LocalDateTime> LocalDateTime::ParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    Civil c;
    const auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    const auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    const auto day = Digits(text, pos, 2);
    if (!day || !Expect(text, pos, 'T')) return std::nullopt;
    const auto hour = Digits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return std::nullopt;
    const auto minute = Digits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) return std::nullopt;
    const auto second = Digits(text, pos, 2);
    if (!second) return std::nullopt;
    c = {*year, *month, *day, *hour, *minute, *second, 0};
    if (Expect(text, pos, '.')) {
        std::size_t digits = 0;
        std::int64_t scale = TICKS_PER_SECOND;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits beyond the seventh are below the tick and dropped.
            if (++digits <= 7) {
                // `scale` is the worth of the current digit in ticks: ".25" adds 2 * 1000000 and 5
                // * 100000, together 2500000 ticks or a quarter of a second.
                scale /= 10;
                c.fraction += (text[pos] - '0') * scale;
            }
            ++pos;
        }
        if (digits == 0) return std::nullopt;
    }
    const auto wall = FromCivil(c);
    if (!wall) return std::nullopt;
    if (pos == text.size()) return wall;
    if (text.substr(pos) == "Z") return FromUtcTicks(wall->ticks());
    // There is a character to read here, since text ending after the time has already returned.
    const char sign = text[pos++];
    if (sign != '+' && sign != '-') return std::nullopt;
    const auto offsetHours = Digits(text, pos, 2);
    if (!offsetHours || !Expect(text, pos, ':')) return std::nullopt;
    const auto offsetMinutes = Digits(text, pos, 2);
    if (!offsetMinutes || pos != text.size() || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
    const int offset = (sign == '-' ? -1 : 1) * (*offsetHours * 60 + *offsetMinutes);
    // Written in this zone: the wall clock stands as it is, which keeps a round trip exact.
    if (offset == wall->UtcOffsetMinutes()) return wall;
    const std::int64_t utc = wall->ticks() - offset * TICKS_PER_MINUTE;
    // Taking off the offset can leave the valid range: midnight on 0001-01-01 at +01:00 would fall
    // before tick 0.
    if (utc < 0 || utc > MAX_TICKS) return std::nullopt;
    return FromUtcTicks(utc);
}

// Month first and a 24-hour clock: 4 March 2024 is 03/04/2024. The fraction and the offset are
// lost, so this form does not restore the exact ticks.
std::string LocalDateTime::ToInvariantString() const {
    const Civil c = ToCivil();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                  c.second);
    return buffer;
}

// Month, day and hour may have one digit; the year needs four, minutes and seconds two. "3/4/2024
// 9:05" gives 4 March 2024, 09:05:00, while "9:5" as a time is refused.
std::optional<LocalDateTime> LocalDateTime::ParseInvariant(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t pos = 0;
    const auto month = SomeDigits(text, pos, 2);
    if (!month || !Expect(text, pos, '/')) return std::nullopt;
    const auto day = SomeDigits(text, pos, 2);
    if (!day || !Expect(text, pos, '/')) return std::nullopt;
    const auto year = Digits(text, pos, 4);
    if (!year) return std::nullopt;
    Civil c{*year, *month, *day, 0, 0, 0, 0};
    // The time may be missing, which means midnight, and so may the seconds, which are then 0.
    // Spaces at the end were trimmed above, so whatever is left here must be a time.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ')) return std::nullopt;
        while (pos < text.size() && text[pos] == ' ') ++pos;
        const auto hour = SomeDigits(text, pos, 2);
        if (!hour || !Expect(text, pos, ':')) return std::nullopt;
        const auto minute = Digits(text, pos, 2);
        if (!minute) return std::nullopt;
        c.hour = *hour;
        c.minute = *minute;
        if (pos < text.size()) {
            if (!Expect(text, pos, ':')) return std::nullopt;
            const auto second = Digits(text, pos, 2);
            if (!second || pos != text.size()) return std::nullopt;
            c.second = *second;
        }
    }
    return FromCivil(c);
}

}  // namespace data
