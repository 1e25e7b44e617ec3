/*
 * Checks the conversion between local dates and a signed 64-bit number, also written as decimal
 * text. The number holds UTC ticks plus marks for the kind of date, so results depend on the
 * process time zone. Each test therefore sets a zone before converting, and changes it between
 * writing and reading to show that the instant is kept.
 */
#include "data/binary_date.h"

#include "tests/data/time_zone.h"

#include <gtest/gtest.h>

namespace {

using data::LocalDateTime;

// The result is dereferenced unchecked, so pass only dates that exist.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return *LocalDateTime::FromCivil({year, month, day, hour, minute, 0, 0});
}

TEST(BinaryDateTest, LocalTimesAreStoredAsUtcTicksWithTheLocalMark) {
    // 2024-01-01 00:00 is 638 396 640 000 000 000 ticks; the local mark makes the number negative.
    {
        data_test::ScopedTimeZone zone("UTC0");
        // The mark is the sign bit: 638396640000000000 - 9223372036854775808 gives this number.
        EXPECT_EQ(data::ToBinaryDateText(At(2024, 1, 1)), "-8584975396854775808");
    }
    data_test::ScopedTimeZone zone(data_test::MADRID);
    EXPECT_EQ(data::ToBinaryDateText(At(2024, 1, 1)), "-8584975432854775808");  // an hour earlier in UTC
    EXPECT_EQ(*data::ParseBinaryDateText("-8584975432854775808"), At(2024, 1, 1));
    // A July date, so the round trip also runs with the summer offset.
    const LocalDateTime summer = At(2026, 7, 15, 18, 30);
    EXPECT_EQ(data::FromBinaryDate(data::ToBinaryDate(summer)), summer);
}

TEST(BinaryDateTest, ReadInAnotherZoneGivesTheSameInstantInLocalTime) {
    std::string stored;
    {
        data_test::ScopedTimeZone zone(data_test::MADRID);
        stored = data::ToBinaryDateText(At(2026, 12, 24, 20, 0));  // 19:00 UTC
    }
    data_test::ScopedTimeZone zone(data_test::BUENOS_AIRES);
    EXPECT_EQ(*data::ParseBinaryDateText(stored), At(2026, 12, 24, 16, 0));
    // Set on top of the previous zone, which is still in scope; the two are undone in reverse
    // order. Here 19:00 UTC plus 5:45 falls on the next day.
    data_test::ScopedTimeZone other(data_test::KATHMANDU);
    EXPECT_EQ(*data::ParseBinaryDateText(stored), At(2026, 12, 25, 0, 45));
}

TEST(BinaryDateTest, OtherKindsAndBadTexts) {
    data_test::ScopedTimeZone zone(data_test::BUENOS_AIRES);
    const std::int64_t ticks = At(2024, 1, 1).ticks();
    EXPECT_EQ(data::FromBinaryDate(ticks), At(2024, 1, 1)) << "no kind: taken as it is";
    // Bit 62 marks UTC: midnight UTC is 21:00 of the day before in Buenos Aires.
    EXPECT_EQ(data::FromBinaryDate(ticks | 0x4000'0000'0000'0000ll), At(2023, 12, 31, 21, 0)) << "UTC";
    EXPECT_EQ(data::FromBinaryDate(data::ToBinaryDate(LocalDateTime())), LocalDateTime()) << "the earliest date";
    // Trailing letters, a leading space and a number too large for 64 bits all make the parse
    // fail.
    for (const char* bad : {"", "abc", "12x", "99999999999999999999", " -1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(data::ParseBinaryDateText(bad));
    }
}

}  // namespace
