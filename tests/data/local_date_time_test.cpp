// Dates of the progress file and the ticket refill: text forms, time zones and the calendar.
#include "data/local_date_time.h"
#include "tests/data/time_zone.h"

#include <gtest/gtest.h>

namespace {

using data::LocalDateTime;
using data_test::ScopedTimeZone;

// Builds a date from its parts, with the fraction in ticks of 100 nanoseconds, so 2'500'000 is a
// quarter of a second. A bad date is recorded as a failure and replaced by a default one, because
// a fatal assertion cannot be used in a function that returns a value.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t fraction = 0) {
    const auto date = LocalDateTime::FromCivil({y, mo, d, h, mi, s, fraction});
    EXPECT_TRUE(date) << y << "-" << mo << "-" << d;
    return date.value_or(LocalDateTime{});
}

TEST(LocalDateTime, TicksMatchTheOldGamesDates) {
    // Values read from the fixtures of the old binary file.
    EXPECT_EQ(At(2024, 3, 15, 18, 30).ticks(), 638461242000000000);
    // This is 14 h 35 min 30.25 s after the date above, or 52,530.25 seconds. At ten million ticks
    // a second that adds 525,302,500,000 ticks.
    EXPECT_EQ(At(2024, 3, 16, 9, 5, 30, 2'500'000).ticks(), 638461767302500000);
    EXPECT_EQ(At(2022, 2, 28, 23).ticks(), 637816860000000000);
    EXPECT_EQ(LocalDateTime(LocalDateTime::MAX_TICKS).ToCivil().year, 9999);
    const auto c = LocalDateTime(638712863990000000).ToCivil();
    EXPECT_EQ((std::array{c.year, c.month, c.day, c.hour, c.minute, c.second}), (std::array{2024, 12, 31, 23, 59, 59}));
}

// Each date breaks a single rule: 29 February outside a leap year, month 13, year 0, 31 April,
// hour 24 and minute 60. Such parts are refused, never carried over into the next month or day.
TEST(LocalDateTime, RejectsDatesNotOnTheCalendar) {
    for (const LocalDateTime::Civil& c : {LocalDateTime::Civil{2023, 2, 29}, LocalDateTime::Civil{2024, 13, 1},
                                          LocalDateTime::Civil{0, 1, 1}, LocalDateTime::Civil{2024, 4, 31},
                                          LocalDateTime::Civil{2024, 1, 1, 24}, LocalDateTime::Civil{2024, 1, 1, 0, 60}})
        EXPECT_FALSE(LocalDateTime::FromCivil(c)) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    EXPECT_TRUE(LocalDateTime::FromCivil({2024, 2, 29}));
}

// The offset is the one the zone has on that date, so Madrid gives +01:00 in January and +02:00 in
// July. The fraction drops its trailing zeros, and its point too when nothing is left: 1'234'500
// ticks become .12345.
TEST(LocalDateTime, RoundTripTextCarriesTheLocalOffset) {
    struct Case {
        const char* zone;
        LocalDateTime date;
        const char* text;
    };
    const Case cases[] = {
        {data_test::BUENOS_AIRES, At(2024, 3, 15, 18, 30), "2024-03-15T18:30:00-03:00"},
        {data_test::BUENOS_AIRES, At(2024, 3, 16, 9, 5, 30, 2'500'000), "2024-03-16T09:05:30.25-03:00"},
        {data_test::BUENOS_AIRES, At(2024, 1, 1, 0, 0, 0, 1), "2024-01-01T00:00:00.0000001-03:00"},
        {data_test::MADRID, At(2024, 1, 10, 8), "2024-01-10T08:00:00+01:00"},
        {data_test::MADRID, At(2024, 7, 10, 8), "2024-07-10T08:00:00+02:00"},
        {data_test::KATHMANDU, At(2024, 7, 10, 8, 0, 0, 1'234'500), "2024-07-10T08:00:00.12345+05:45"},
        {"UTC0", At(2024, 7, 10, 8), "2024-07-10T08:00:00+00:00"},
    };
    for (const Case& c : cases) {
        // The zone has to be in force for both the writing and the reading, as each looks up the
        // local offset.
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(c.date.ToRoundTripString(), c.text) << c.zone;
        EXPECT_EQ(LocalDateTime::ParseRoundTrip(c.text), c.date) << c.text;
    }
}

// An offset is converted to local time: 23:30 at +02:00 is 21:30 UTC, which is 18:30 in Buenos
// Aires. Text with no offset is taken as local already.
TEST(LocalDateTime, TextFromAnotherZoneBecomesLocalTime) {
    ScopedTimeZone zone(data_test::BUENOS_AIRES);
    EXPECT_EQ(LocalDateTime::ParseRoundTrip("2024-03-15T23:30:00+02:00"), At(2024, 3, 15, 18, 30));
    EXPECT_EQ(LocalDateTime::ParseRoundTrip("2024-03-15T21:30:00Z"), At(2024, 3, 15, 18, 30));
    EXPECT_EQ(LocalDateTime::ParseRoundTrip("2024-03-15T18:30:00"), At(2024, 3, 15, 18, 30));
    // Digits past the seventh are cut off, not rounded, or the fraction would end in 568.
    EXPECT_EQ(LocalDateTime::ParseRoundTrip("2024-03-15T18:30:00.123456789-03:00"),
              At(2024, 3, 15, 18, 30, 0, 1'234'567));
}

// The stride is 3,600,000,006 ticks, six minutes and six ticks, which gives close to 88,000 dates.
// They include clock times that Madrid skips in spring and repeats in autumn, and those must read
// back unchanged as well.
TEST(LocalDateTime, EveryTickSurvivesTheTextAcrossADaylightSavingYear) {
    ScopedTimeZone zone(data_test::MADRID);
    // Steps through a year at an odd stride so every hour, the changes and fractions come up.
    for (std::int64_t t = At(2024, 1, 1).ticks(); t < At(2025, 1, 1).ticks(); t += 3'599'999'999 + 7) {
        const LocalDateTime date(t);
        EXPECT_EQ(LocalDateTime::ParseRoundTrip(date.ToRoundTripString()), date) << date.ToRoundTripString();
    }
}

// The form is strict about digit counts, separators and trailing characters. The last text is well
// formed, but in UTC it falls on 1 January of the year 10000, past the largest date.
TEST(LocalDateTime, RejectsTextThatIsNotARoundTripDate) {
    for (const char* text : {"", "2024-03-15", "2024-3-15T18:30:00", "2024-03-15 18:30:00", "2024-03-15T18:30",
                             "2024-02-30T00:00:00", "2024-03-15T18:30:00.", "2024-03-15T18:30:00+0300",
                             "2024-03-15T18:30:00-03:00x", "2024-03-15T25:00:00", "hoy", "9999-12-31T23:59:59-14:00"})
        EXPECT_FALSE(LocalDateTime::ParseRoundTrip(text)) << text;
}

// Writing pads month, day and hour to two digits, while reading also takes single digits and a
// missing time or missing seconds. Day-first text fails when the day cannot be a month, as with
// 18.
TEST(LocalDateTime, InvariantFormIsMonthFirstWithA24HourClock) {
    EXPECT_EQ(At(2024, 5, 1).ToInvariantString(), "05/01/2024 00:00:00");
    EXPECT_EQ(At(2024, 12, 18, 17, 4, 9).ToInvariantString(), "12/18/2024 17:04:09");
    EXPECT_EQ(LocalDateTime::ParseInvariant("12/18/2024 00:00:00"), At(2024, 12, 18));
    EXPECT_EQ(LocalDateTime::ParseInvariant("5/1/2024"), At(2024, 5, 1));
    EXPECT_EQ(LocalDateTime::ParseInvariant("5/1/2024 7:15"), At(2024, 5, 1, 7, 15));
    for (const char* text : {"", "18/12/2024 00:00:00", "2024-12-18", "12/18/24", "12/18/2024 00:00:00 PM", "x"})
        EXPECT_FALSE(LocalDateTime::ParseInvariant(text)) << text;
}

TEST(LocalDateTime, NowIsTodayOnTheLocalClock) {
    ScopedTimeZone zone(data_test::KATHMANDU);
    const LocalDateTime now = LocalDateTime::Now();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // The C library gives a second reading of the same local clock to compare with; its years
    // count from 1900.
    localtime_r(&t, &local);
    const auto c = now.ToCivil();
    EXPECT_EQ(c.year, local.tm_year + 1900);
    EXPECT_EQ(c.day, local.tm_mday);
    EXPECT_EQ(now.Date().ToCivil().hour, 0);
    EXPECT_EQ(now.Date(), At(c.year, c.month, c.day));
}

}  // namespace
