#pragma once
// Runs a test in a given time zone and puts the process's zone back afterwards.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace data_test {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// POSIX zone rules, so the tests need no time-zone database.
inline constexpr const char* BUENOS_AIRES = "ART3";
inline constexpr const char* MADRID = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* KATHMANDU = "NPT-5:45";

}  // namespace data_test
