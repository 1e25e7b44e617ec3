#pragma once

namespace analytics {

/// Outcome of the service's dependency check. Only `Available` lets the service be used.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,    ///< switched off by the setting "analytics.available"
    UnavailablePermission,  ///< the data folder cannot be written
    UnavailableOther,
};

/// "Available", "UnavailableDisabled", ...
const char* ToString(DependencyStatus status);

}  // namespace analytics
