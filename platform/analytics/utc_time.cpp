/*
 * Formats a wall-clock time as UTC text with milliseconds.
 */
#include "platform/analytics/utc_time.h"

#include <cstdio>
#include <ctime>

namespace analytics {

std::string FormatUtc(WallTime time) {
    using namespace std::chrono;
    if (time == WallTime{}) return "never";
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(floor<std::chrono::seconds>(time)));
    // Rounding down rather than toward zero keeps this within 0 to 999 before 1970 too: half a
    // second before the epoch gives 23:59:59 and 500.
    const auto millis = duration_cast<milliseconds>(time - floor<std::chrono::seconds>(time)).count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    const std::size_t n = std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%.*s.%03dZ", static_cast<int>(n), date, static_cast<int>(millis));
    return out;
}

}  // namespace analytics
