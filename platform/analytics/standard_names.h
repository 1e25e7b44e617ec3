/*
 * Holds event and parameter names as shared constants, so that a misspelled name fails to compile
 * instead of being sent as a different event or parameter.
 */
#pragma once

namespace analytics {

// The service's own event and parameter names.
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kEventScreenView = "screen_view";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterScore = "score";
inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterScreenName = "screen_name";
inline constexpr const char* kParameterScreenClass = "screen_class";
inline constexpr const char* kParameterValue = "value";

}  // namespace analytics
