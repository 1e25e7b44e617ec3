#pragma once
#include <chrono>
#include <string>

namespace analytics {

using WallTime = std::chrono::system_clock::time_point;

/// "2025-03-01T10:20:30.123Z"; "never" for the zero time.
std::string FormatUtc(WallTime time);
inline std::string UtcTimestamp() { return FormatUtc(std::chrono::system_clock::now()); }

}  // namespace analytics
