#pragma once
#include "engine/scene/component.h"
#include "platform/analytics/consent.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/parameter.h"
#include "platform/analytics/push_message.h"
#include "services/enm_estado_servicios.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

namespace analytics {
class AnalyticsService;
}

namespace services {

/// The one long-lived object that starts the analytics, remote-configuration, push and
/// crash-report service, knows whether it is ready, registers the remote defaults and fetches
/// and activates the remote values. Lives on the object "ServicesManager".
///
/// Events, user properties, remote reads and non-fatal reports go through it; each does
/// nothing (or gives the caller's own value) unless `Estado()` is `Disponible`.
/// `Estado()`, `RemoteConfigLoaded()` and the remote reads are safe from any thread; the rest
/// is main thread only.
class ServicesManager : public engine::Component {
public:
    ServicesManager();
    ~ServicesManager() override;

    /// The registered manager, else one found on the open screens, else a new one on a new
    /// object "ServicesManager". Main thread only.
    static ServicesManager& Instance();
    /// The registered manager or null; never creates one, so any thread may call it.
    static ServicesManager* Registered();
    /// `Estado()` of the registered manager, `NoInicializado` while there is none. Any thread.
    static enmEstadoServicios EstadoActual();
    /// The remote rating interval: "partidas_rate" while the service is ready, else 5. Any thread.
    static int PartidasRate();

    enmEstadoServicios Estado() const { return estado_.load(std::memory_order_acquire); }
    bool Disponible() const { return Estado() == enmEstadoServicios::Disponible; }
    /// Fetched remote values have been activated in this run.
    bool RemoteConfigLoaded() const { return remoteConfigLoaded_.load(std::memory_order_acquire); }
    analytics::DependencyStatus dependencyStatus() const { return dependencyStatus_; }
    /// The push-message handlers are registered.
    bool fMessageInit() const { return fMessageInit_; }

    /// Starts the service: dependency check, set-up, defaults, fetch and activation. Later
    /// calls do nothing.
    void InitServicios();

    void SetUserProp(const std::string& prop, const std::string& val);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::initializer_list<analytics::Parameter> parameters);
    void LogEvent(const std::string& name, std::span<const analytics::Parameter> parameters);
    void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
    /// The consent flow's settings of the service.
    void SetConsent(const analytics::ConsentMap& consent);
    void SetAnalyticsCollectionEnabled(bool enabled);
    /// A non-fatal error report to the crash-reporting service.
    void ReportNonFatal(const std::string& message);

    /// A remote value as an integer, text or boolean; `whenNotReady` while the service is not
    /// ready. A value that does not parse as the type asked for reads as its registered default.
    std::int64_t RemoteLong(const std::string& key, std::int64_t whenNotReady) const;
    std::string RemoteString(const std::string& key, const std::string& whenNotReady) const;
    bool RemoteBool(const std::string& key, bool whenNotReady) const;

    void OnMessageReceived(const analytics::PushMessage& message);
    void OnTokenReceived(const std::string& token);

    /// The service itself; null before `InitServicios()`.
    analytics::AnalyticsService* service() const { return service_.get(); }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependencies(analytics::DependencyStatus status);
    void SetUp();
    void Fetch();
    void OnFetched();

    std::atomic<enmEstadoServicios> estado_{enmEstadoServicios::NoInicializado};
    std::atomic<bool> remoteConfigLoaded_{false};
    analytics::DependencyStatus dependencyStatus_ = analytics::DependencyStatus::UnavailableOther;
    bool fMessageInit_ = false;
    bool started_ = false;
    bool registered_ = false;
    std::unique_ptr<analytics::AnalyticsService> service_;
    std::uint64_t messageToken_ = 0;
    std::uint64_t tokenToken_ = 0;
};

}  // namespace services
