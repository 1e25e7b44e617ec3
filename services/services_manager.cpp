/*
 * Starts the analytics service and guards access to it. `InitServicios()` checks dependencies,
 * then sets up messaging, registers the remote defaults, fetches and activates, each remote step
 * started from the callback of the one before. The state becomes `Disponible` once set-up has been
 * started, without waiting for the fetch, so remote reads may be answered before fetched values
 * are active. Events, properties, reports and remote reads test that state first. An atomic
 * pointer holds the one registered manager, which `Awake` claims and `OnDestroy` releases.
 */
#include "services/services_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/analytics/analytics_service.h"
#include "services/remote_keys.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace services {
namespace {

// Read from worker threads (the legacy progress conversion), hence atomic.
std::atomic<ServicesManager*> registered{nullptr};

// Differs from the registered default of 10 below: 5 is the answer while there is no manager or it
// is not ready, 10 belongs to the ready service.
constexpr int kPartidasRateWhenNotReady = 5;

const std::vector<std::pair<std::string, analytics::ConfigDefault>>& RemoteDefaults() {
    // Built once, on the first call, and handed out by reference afterwards.
    static const std::vector<std::pair<std::string, analytics::ConfigDefault>> defaults = {
        {RemoteKeys::partidas_rate, 10},
        {RemoteKeys::hint_reward, 3},
        {RemoteKeys::game_promotion, 2},
        {RemoteKeys::show_consent, true},
        {RemoteKeys::version_android, "0"},
    };
    return defaults;
}

}  // namespace

ServicesManager::ServicesManager() = default;
// Defined here because `AnalyticsService` is complete only in this file; the header just declares
// it.
ServicesManager::~ServicesManager() = default;

ServicesManager* ServicesManager::Registered() { return registered.load(std::memory_order_acquire); }

ServicesManager& ServicesManager::Instance() {
    if (auto* manager = Registered()) return *manager;
    auto& eng = engine::Engine::Current();
    // A manager that exists but has not run `Awake` is not registered yet; the search keeps a
    // second one from being made.
    if (auto* found = eng.FindComponent<ServicesManager>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("ServicesManager");
    return node.AddComponent<ServicesManager>();
}

enmEstadoServicios ServicesManager::EstadoActual() {
    const auto* manager = Registered();
    return manager ? manager->Estado() : enmEstadoServicios::NoInicializado;
}

// The narrowing wraps rather than clamps: a remote 4294967301 (2^32 + 5) gives 5, and 2147483648
// gives -2147483648.
int ServicesManager::PartidasRate() {
    const auto* manager = Registered();
    if (!manager) return kPartidasRateWhenNotReady;
    // Callers keep the low 32 bits of the remote integer.
    return static_cast<std::int32_t>(manager->RemoteLong(RemoteKeys::partidas_rate, kPartidasRateWhenNotReady));
}

void ServicesManager::Awake() {
    ServicesManager* expected = nullptr;
    // The first manager to get here takes the empty slot. For a later one the exchange fails and
    // puts the holder in `expected`; being another object, it makes the newcomer destroy its whole
    // node. `registered_` then stays false, which keeps the loser from starting a service or
    // clearing the slot.
    if (!registered.compare_exchange_strong(expected, this, std::memory_order_acq_rel) && expected != this) {
        node().Destroy();
        return;
    }
    registered_ = true;
    engine().DontDestroyOnLoad(node());
}

void ServicesManager::OnDestroy() {
    // The handlers capture `this`, so they are removed before the manager goes.
    if (service_ && fMessageInit_) {
        service_->messaging().messageReceived.Remove(messageToken_);
        service_->messaging().tokenReceived.Remove(tokenToken_);
        fMessageInit_ = false;
    }
    if (registered_) {
        ServicesManager* self = this;
        // Clears the slot only if it still holds this manager. The exchange may overwrite its
        // first argument, hence the local copy of `this`.
        registered.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }
}

void ServicesManager::InitServicios() {
    // A call before `Awake` returns without setting `started_`, so a later call can still start
    // the service.
    if (started_ || !registered_) return;
    started_ = true;
    service_ = std::make_unique<analytics::AnalyticsService>(engine().workers(), engine().mainLoop(),
                                                             analytics::AnalyticsOptions::FromEngine(engine()));
    engine::Log::Info("Analytics: checking dependencies");
    service_->CheckAndFixDependencies([this](analytics::DependencyStatus status) { OnDependencies(status); });
}

void ServicesManager::OnDependencies(analytics::DependencyStatus status) {
    dependencyStatus_ = status;
    if (status != analytics::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") + analytics::ToString(status));
        // There is no retry: `started_` stays true, so `InitServicios()` will not check again.
        estado_.store(enmEstadoServicios::NoDisponible, std::memory_order_release);
        return;
    }
    engine::Log::Info("Analytics initialised");
    service_->InitializeApp();
    SetUp();
    // Stored last, with release order: a thread that reads `Disponible` also sees `service_` and
    // the initialized app, and can use them without a lock.
    estado_.store(enmEstadoServicios::Disponible, std::memory_order_release);
}

void ServicesManager::SetUp() {
    engine::Log::Info("Analytics: setting up");
    auto& messaging = service_->messaging();
    messaging.SetTokenRegistrationOnInitEnabled(true);
    // Both handlers are added before `Start()`, so that a message or token arriving at once finds
    // them. The returned tokens are what `OnDestroy` needs to remove them.
    messageToken_ = messaging.messageReceived.Add([this](const analytics::PushMessage& m) { OnMessageReceived(m); });
    tokenToken_ = messaging.tokenReceived.Add([this](const std::string& token) { OnTokenReceived(token); });
    fMessageInit_ = true;
    messaging.Start();
    engine::Log::Info("Messaging and remote config initialised");
    // Fetching waits for the defaults, so that keys the fetch does not bring already have a value.
    service_->remoteConfig().SetDefaults(RemoteDefaults(), [this] {
        engine::Log::Info("Remote config defaults set");
        Fetch();
    });
}

void ServicesManager::Fetch() {
    engine::Log::Info("Fetching remote data...");
    service_->remoteConfig().Fetch([this](analytics::FetchOutcome outcome) {
        switch (outcome) {
            case analytics::FetchOutcome::Canceled: engine::Log::Info("Fetch canceled."); break;
            case analytics::FetchOutcome::Failed: engine::Log::Info("Fetch encountered an error."); break;
            case analytics::FetchOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
        }
        // Reached for every outcome, canceled and failed too; the outcome is only logged, and
        // `OnFetched` decides by the status in `info()`.
        OnFetched();
    });
}

void ServicesManager::OnFetched() {
    auto& remote = service_->remoteConfig();
    const analytics::FetchInfo info = remote.info();
    switch (info.status) {
        case analytics::LastFetchStatus::Success:
            // The one path that sets `remoteConfigLoaded_`. The fetch time is copied into the
            // callback because `info` is a local that may be gone when it runs.
            remote.Activate([this, fetchTime = info.fetchTime](bool) {
                remoteConfigLoaded_.store(true, std::memory_order_release);
                engine::Log::Info("Remote data loaded and ready (last fetch time " + analytics::FormatUtc(fetchTime) +
                                  ").");
            });
            break;
        case analytics::LastFetchStatus::Failure:
            if (info.failureReason == analytics::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + analytics::FormatUtc(info.throttledEndTime));
            else if (info.failureReason == analytics::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case analytics::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
        case analytics::LastFetchStatus::None: break;
    }
}

void ServicesManager::OnMessageReceived(const analytics::PushMessage& message) {
    engine::Log::Info("Received a new message from: " + message.from);
}

// The parameter is left unnamed: only the arrival is logged, never the token's text.
void ServicesManager::OnTokenReceived(const std::string&) {
    engine::Log::Info("Received registration token");
}

// A property set before the service is ready is dropped, not queued; the same goes for events.
void ServicesManager::SetUserProp(const std::string& prop, const std::string& val) {
    if (Disponible()) service_->SetUserProperty(prop, val);
}

void ServicesManager::LogEvent(const std::string& name) { LogEvent(name, std::span<const analytics::Parameter>{}); }

void ServicesManager::LogEvent(const std::string& name, std::initializer_list<analytics::Parameter> parameters) {
    // The span only views the caller's braced list, which lives until the call ends.
    LogEvent(name, std::span<const analytics::Parameter>(parameters.begin(), parameters.size()));
}

// The other overloads end here, so the readiness test for events stands in this one place.
void ServicesManager::LogEvent(const std::string& name, std::span<const analytics::Parameter> parameters) {
    if (Disponible()) service_->LogEvent(name, parameters);
}

void ServicesManager::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    // The braces make a one-element list, which picks the initializer-list overload.
    LogEvent(name, {analytics::Parameter(parameter, value)});
}

void ServicesManager::SetConsent(const analytics::ConsentMap& consent) {
    if (Disponible()) service_->SetConsent(consent);
}

void ServicesManager::SetAnalyticsCollectionEnabled(bool enabled) {
    if (Disponible()) service_->SetAnalyticsCollectionEnabled(enabled);
}

void ServicesManager::ReportNonFatal(const std::string& message) {
    if (Disponible()) service_->ReportNonFatal(message);
}

// The state is tested before `service_` is touched, since that is null until the start. With a
// fallback of 7, "hint_reward" reads 7 until the service is ready and the service's own value from
// then on.
std::int64_t ServicesManager::RemoteLong(const std::string& key, std::int64_t whenNotReady) const {
    return Disponible() ? service_->remoteConfig().GetLong(key) : whenNotReady;
}

std::string ServicesManager::RemoteString(const std::string& key, const std::string& whenNotReady) const {
    return Disponible() ? service_->remoteConfig().GetString(key) : whenNotReady;
}

bool ServicesManager::RemoteBool(const std::string& key, bool whenNotReady) const {
    return Disponible() ? service_->remoteConfig().GetBool(key) : whenNotReady;
}

void ServicesManager::ExposeState(nlohmann::json& state) const {
    // Exposed as its number: 0 not started, 1 ready, 2 unavailable.
    state["Estado"] = static_cast<int>(Estado());
    state["RemoteConfigLoaded"] = RemoteConfigLoaded();
    state["dependencyStatus"] = analytics::ToString(dependencyStatus_);
    state["fMessageInit"] = fMessageInit_;
}

}  // namespace services
