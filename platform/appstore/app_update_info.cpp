/*
 * Turns the store's JSON answer into an AppUpdateInfo. ParseAppUpdateInfo reads the three numbers
 * through IntField, then takes the availability from its text or, when that member is missing,
 * works it out by comparing version codes. The shared error string is what tells a faulty field
 * from one that is merely absent.
 */
#include "platform/appstore/app_update_info.h"

#include <nlohmann/json.hpp>

#include <limits>

#ifndef GEMELAS_VERSION_CODE
#error "GEMELAS_VERSION_CODE comes from the build (CMakeLists.txt)"
#endif

namespace appstore {
namespace {

// A missing or null field gives nullopt and leaves error alone; a field of the wrong kind gives
// nullopt and sets it. A number written as 58.0 is a float in JSON and is refused.
std::optional<int> IntField(const nlohmann::json& object, const char* name, std::string* error) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // The range is tested before get<int>, which would narrow silently; 3000000000, for example,
    // is refused.
    if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() || *it > std::numeric_limits<int>::max()) {
        *error = std::string("\"") + name + "\" must be a whole number";
        return std::nullopt;
    }
    return it->get<int>();
}

}  // namespace

int InstalledVersionCode() { return GEMELAS_VERSION_CODE; }

std::optional<AppUpdateInfo> ParseAppUpdateInfo(std::string_view json, int installedVersionCode, std::string* error) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the same error path.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        *error = "the update information is not a JSON object";
        return std::nullopt;
    }
    AppUpdateInfo info;
    // Must be cleared before the IntField calls, since text left by the caller would look like a
    // faulty field below.
    error->clear();
    const auto code = IntField(parsed, "available_version_code", error);
    const auto staleness = IntField(parsed, "staleness_days", error);
    const auto priority = IntField(parsed, "priority", error);
    if (!error->empty()) return std::nullopt;
    info.availableVersionCode = code.value_or(0);
    info.clientVersionStalenessDays = staleness;
    info.updatePriority = priority.value_or(0);
    const auto availability = parsed.find("availability");
    // With version 57 installed, 58 means an update and 57 does not. Only a missing member gets
    // this comparison; null counts as present and goes on to the text check.
    if (availability == parsed.end()) {
        info.availability = info.availableVersionCode > installedVersionCode ? UpdateAvailability::UpdateAvailable
                                                                              : UpdateAvailability::UpdateNotAvailable;
        return info;
    }
    const std::string text = availability->is_string() ? availability->get<std::string>() : "";
    if (text == "available") info.availability = UpdateAvailability::UpdateAvailable;
    else if (text == "not_available") info.availability = UpdateAvailability::UpdateNotAvailable;
    else if (text == "in_progress") info.availability = UpdateAvailability::DeveloperTriggeredUpdateInProgress;
    else if (text == "unknown") info.availability = UpdateAvailability::Unknown;
    else {
        *error = "\"availability\" must be available, not_available, in_progress or unknown";
        return std::nullopt;
    }
    return info;
}

const char* ToString(UpdateAvailability availability) {
    switch (availability) {
        case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
        case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
        case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
        case UpdateAvailability::Unknown: break;
    }
    // Reached for Unknown and for a number outside the enum.
    return "Unknown";
}

}  // namespace appstore
