#pragma once
#include "engine/core/worker_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/sdk_settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace ads::detail {

/// The inside of the house ad network, shared by the SDK front, its ads and its overlays.
/// Its own thread delivers every callback to the game, in the order they were raised, as a
/// real network's SDK does; the timing (latency, countdowns) follows the engine's real clock
/// on the main thread, so a headless run gives the same frames every time. Everything but
/// `Deliver`'s jobs runs on the main thread.
class SdkCore : public std::enable_shared_from_this<SdkCore> {
public:
    explicit SdkCore(engine::Engine& engine);
    ~SdkCore();
    SdkCore(const SdkCore&) = delete;
    SdkCore& operator=(const SdkCore&) = delete;

    /// Puts the SDK's clock on its long-lived object; once, right after construction.
    void AttachClock();

    engine::Engine& engine() const { return engine_; }
    SdkSettings settings() const;

    /// Runs `job` on the SDK's callback thread. Headless, it has run when this returns.
    void Deliver(std::function<void()> job);
    /// Runs `action` on the main thread once `seconds` of real time have passed.
    void After(double seconds, std::function<void()> action);
    /// Runs the actions that are due; called once per frame by the SDK's clock object.
    void Pump(double realNow);
    /// Real seconds from `realNow` to the next action; infinity when none waits.
    double SecondsToNext(double realNow) const;
    /// True with probability `rate` (the network's own generator, seeded from the engine's).
    bool Chance(double rate);
    std::uint64_t NextSeed() { return random_(); }

    /// A line in the platform log and in the history the inspector shows.
    void Note(const std::string& line, bool warning = false);

    // What the inspector and `dump` show.
    RequestConfiguration request;
    bool pauseOnBackground = false;
    bool initializing = false;
    bool initialized = false;
    InitializationStatus status;
    struct UnitStats {
        int requests = 0, filled = 0, failed = 0, shown = 0, rewarded = 0, showFailures = 0;
        std::string last;
    };
    std::vector<std::pair<std::string, UnitStats>> units;
    UnitStats& Unit(const std::string& adUnitId);
    nlohmann::json State() const;

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };

    engine::Engine& engine_;
    bool headless_;
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    std::mt19937_64 random_;
    std::deque<std::string> history_;
    engine::Ref<engine::Node> clock_;
    engine::WorkerPool callbackThread_{1, "ad-callbacks"};  // last: joined first, while the rest still lives
};

/// The SDK's object among the long-lived ones ("MobileAds"): drives its timers every frame
/// and shows its state in `dump`.
class SdkClock : public engine::Component {
public:
    explicit SdkClock(std::weak_ptr<SdkCore> core) : core_(std::move(core)) {}
    void ExposeState(nlohmann::json& state) const override;

protected:
    void Update() override;

private:
    std::weak_ptr<SdkCore> core_;
};

}  // namespace ads::detail
