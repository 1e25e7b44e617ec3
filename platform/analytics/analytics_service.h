#pragma once
#include "engine/scene/handle.h"
#include "platform/analytics/consent.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/json_lines_file.h"
#include "platform/analytics/messaging.h"
#include "platform/analytics/parameter.h"
#include "platform/analytics/remote_config.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace engine {
class Engine;
class MainLoopQueue;
class WorkerPool;
}  // namespace engine

namespace analytics {

struct AnalyticsOptions {
    std::filesystem::path dataDir;  ///< the service keeps its files in <dataDir>/analytics
    bool available = true;          ///< false: the dependency check reports the service disabled
    /// Reads only (the engine is read-only): remote values are fetched, nothing is written,
    /// no event is recorded.
    bool readOnly = false;
    RemoteConfigOptions remoteConfig;

    /// From the settings "analytics.available" and "remote_config.*" and the engine's data folder.
    static AnalyticsOptions FromEngine(engine::Engine& engine);
};

/// Our stand-in for the analytics, remote-configuration, push and crash-report service.
/// Events and user properties are appended as JSON lines to analytics/events.jsonl,
/// non-fatal reports to analytics/nonfatal.jsonl; nothing is recorded until the dependency
/// check reported `Available` and `InitializeApp()` ran, nor while collection is switched off.
/// The consent settings and the collection switch are kept across runs in
/// analytics/consent.json.
class AnalyticsService {
public:
    AnalyticsService(engine::WorkerPool& workers, engine::MainLoopQueue& mainLoop, AnalyticsOptions options);

    /// Checks the setting and that the data folder can be written, on a worker; `done` runs on
    /// the main loop.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    /// The service's default app; needs an `Available` dependency check.
    void InitializeApp();
    bool appInitialized() const { return appInitialized_; }

    /// False when the event was not recorded (service not initialised, or the write failed).
    bool LogEvent(const std::string& name, std::span<const Parameter> parameters = {});
    bool SetUserProperty(const std::string& name, const std::string& value);
    bool ReportNonFatal(const std::string& message);

    /// Switches the recording of events and user properties; kept across runs.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool analyticsCollectionEnabled() const { return collectionEnabled_; }
    /// Merges `consent` into the kept consent settings.
    void SetConsent(const ConsentMap& consent);
    const ConsentMap& consent() const { return consent_; }

    RemoteConfig& remoteConfig() { return remoteConfig_; }
    const RemoteConfig& remoteConfig() const { return remoteConfig_; }
    Messaging& messaging() { return messaging_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    engine::WorkerPool& workers_;
    engine::MainLoopQueue& mainLoop_;
    AnalyticsOptions options_;
    std::filesystem::path folder_;
    JsonLinesFile events_;
    JsonLinesFile nonFatal_;
    RemoteConfig remoteConfig_;
    Messaging messaging_;
    void LoadConsent();
    void SaveConsent() const;

    DependencyStatus dependencies_ = DependencyStatus::UnavailableOther;
    bool collectionEnabled_ = true;
    ConsentMap consent_;
    bool appInitialized_ = false;
    engine::Liveness liveness_;
};

}  // namespace analytics
