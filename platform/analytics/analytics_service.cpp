/*
 * Records events, user properties and non-fatal reports in local files, and keeps the consent
 * choices between runs. The constructor loads the consent file; after that the order is dependency
 * check, its result arriving on the main loop, `InitializeApp`, and only then recording. The check
 * runs on a worker with copies of what it needs, and the main loop stores its result only if the
 * service still exists. In read-only mode the service's own writes are skipped.
 */
#include "platform/analytics/analytics_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "platform/analytics/utc_time.h"

#include <nlohmann/json.hpp>

namespace analytics {
namespace {

// Disabled wins over read-only, and both return before the disk is touched.
DependencyStatus Check(bool available, bool readOnly, const std::filesystem::path& folder) {
    if (!available) return DependencyStatus::UnavailableDisabled;
    if (readOnly) return DependencyStatus::Available;  // it will write nothing
    std::error_code ec;
    // The error is ignored here because a folder that could not be made also makes the probe write
    // below fail.
    std::filesystem::create_directories(folder, ec);
    const auto probe = folder / ".write-test";
    if (engine::WriteFileAtomically(probe, "ok", false)) return DependencyStatus::UnavailablePermission;
    std::filesystem::remove(probe, ec);
    return DependencyStatus::Available;
}

}  // namespace

AnalyticsOptions AnalyticsOptions::FromEngine(engine::Engine& engine) {
    const auto& settings = engine.settings();
    AnalyticsOptions options;
    options.dataDir = engine.dataDir();
    options.available = settings.GetBool("analytics.available");
    options.readOnly = engine.readOnly();
    options.remoteConfig.url = settings.GetString("remote_config.url");
    options.remoteConfig.minimumFetchIntervalSeconds = settings.GetDouble("remote_config.minimum_fetch_interval_seconds");
    options.remoteConfig.timeoutSeconds = settings.GetDouble("remote_config.timeout_seconds");
    return options;
}

// Members initialise in declaration order, so `options_` and `folder_` must stay declared ahead of
// the members built from them. `options` has been moved from by then, hence the reads from
// `options_`.
AnalyticsService::AnalyticsService(engine::WorkerPool& workers, engine::MainLoopQueue& mainLoop,
                                   AnalyticsOptions options)
    : workers_(workers),
      mainLoop_(mainLoop),
      options_(std::move(options)),
      folder_(options_.dataDir / "analytics"),
      events_(folder_ / "events.jsonl"),
      nonFatal_(folder_ / "nonfatal.jsonl"),
      remoteConfig_(workers, mainLoop, options_.remoteConfig),
      messaging_(mainLoop, options_.readOnly ? std::filesystem::path() : folder_ / "push_token") {
    // What saves of an earlier run that were cut short left behind in the service's folder.
    if (!options_.readOnly) engine::RemoveLeftoverTemps(folder_, {"consent.json", "push_token", ".write-test"});
    LoadConsent();
}

void AnalyticsService::LoadConsent() {
    const auto file = folder_ / "consent.json";
    const auto text = engine::ReadWholeFile(file);
    // Without a file the defaults stand: collection on and no consent entries.
    if (!text) return;
    try {
        const auto doc = nlohmann::json::parse(*text);
        collectionEnabled_ = doc.at("collection_enabled").get<bool>();
        // Types missing from the file stay out of the map, and a status text other than "granted"
        // counts as denied.
        for (ConsentType type : {ConsentType::AnalyticsStorage, ConsentType::AdStorage, ConsentType::AdPersonalization,
                                 ConsentType::AdUserData})
            if (auto it = doc.at("consent").find(ToString(type)); it != doc.at("consent").end())
                consent_[type] = it->get<std::string>() == "granted" ? ConsentStatus::Granted : ConsentStatus::Denied;
    } catch (const std::exception& e) {
        engine::Log::Error("analytics: '" + file.string() + "' cannot be read, consent settings start over: " + e.what());
        // Parsing may have failed halfway, for example after `collection_enabled` was read but
        // "consent" was missing, so both values are reset together.
        collectionEnabled_ = true;
        consent_.clear();
    }
}

void AnalyticsService::SaveConsent() const {
    // A read-only run still applies changes in memory, but they end with the run.
    if (options_.readOnly) return;
    nlohmann::json consent = nlohmann::json::object();
    for (const auto& [type, status] : consent_)
        consent[ToString(type)] = status == ConsentStatus::Granted ? "granted" : "denied";
    const nlohmann::json doc = {{"collection_enabled", collectionEnabled_}, {"consent", consent}};
    if (auto error = engine::WriteFileAtomically(folder_ / "consent.json", doc.dump(2) + "\n"))
        engine::Log::Error("analytics: cannot keep the consent settings: " + *error);
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    SaveConsent();
}

void AnalyticsService::SetConsent(const ConsentMap& consent) {
    // With analytics granted and ads denied, passing only ads granted leaves the analytics entry
    // as it was.
    for (const auto& [type, status] : consent) consent_[type] = status;
    SaveConsent();
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The worker touches nothing of this object: it may be gone when the check ends.
    workers_.Submit([this, alive = liveness_.Watch(), done = std::move(done), available = options_.available,
                     readOnly = options_.readOnly,
                     folder = folder_, &mainLoop = mainLoop_] {
        const DependencyStatus status = Check(available, readOnly, folder);
        mainLoop.Post([this, alive, done, status] {
            // This test must precede every use of a member.
            if (alive.expired()) return;
            // Stored before `done` runs, so that `done` can call `InitializeApp` directly.
            dependencies_ = status;
            if (done) done(status);
        });
    });
}

void AnalyticsService::InitializeApp() {
    // The status starts as `UnavailableOther`, so a call made before the check has reported is
    // refused too.
    if (dependencies_ != DependencyStatus::Available) {
        engine::Log::Error(std::string("analytics: cannot initialise with dependencies ") + ToString(dependencies_));
        return;
    }
    appInitialized_ = true;
}

bool AnalyticsService::LogEvent(const std::string& name, std::span<const Parameter> parameters) {
    if (!appInitialized_ || !collectionEnabled_ || options_.readOnly) return false;
    nlohmann::json params = nlohmann::json::object();
    // Each value keeps its own JSON type; when two parameters share a name, the later one wins.
    for (const auto& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    return events_.Append({{"time", UtcTimestamp()}, {"event", name}, {"params", std::move(params)}});
}

bool AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!appInitialized_ || !collectionEnabled_ || options_.readOnly) return false;
    return events_.Append({{"time", UtcTimestamp()}, {"user_property", name}, {"value", value}});
}

bool AnalyticsService::ReportNonFatal(const std::string& message) {
    // The collection switch is not consulted here: it governs events and user properties only.
    if (!appInitialized_ || options_.readOnly) return false;
    return nonFatal_.Append({{"time", UtcTimestamp()}, {"message", message}});
}

}  // namespace analytics
