/*
 * Turns a dependency status into its enumerator's name for log messages.
 */
#include "platform/analytics/dependency_status.h"

namespace analytics {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, which reads as the general failure.
    return "UnavailableOther";
}

}  // namespace analytics
