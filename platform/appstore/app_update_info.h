#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace appstore {

/// What the store says about an update of the installed app.
enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, DeveloperTriggeredUpdateInProgress = 3 };

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
    std::optional<int> clientVersionStalenessDays;  ///< days since the store offered it, when known
    int updatePriority = 0;                         ///< 0 to 5
};

/// The game's own version code, from the build.
int InstalledVersionCode();

/// Reads the store's answer: {"availability": "available" | "not_available" | "unknown" |
/// "in_progress", "available_version_code": 58, "staleness_days": 3, "priority": 2}. Without
/// "availability" an update is available when its version code is above `installedVersionCode`.
/// nullopt (with `error` set) when the text is no such object.
std::optional<AppUpdateInfo> ParseAppUpdateInfo(std::string_view json, int installedVersionCode, std::string* error);

const char* ToString(UpdateAvailability availability);

}  // namespace appstore
