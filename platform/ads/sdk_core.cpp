/*
 * Runs delayed actions on the main thread and hands callbacks to a single worker thread. `After`
 * stores a timer with an absolute due time; the clock component on a persistent node pumps the due
 * timers in its update, then asks the loop to wake for the next one. The clock holds the core
 * weakly, so it neither keeps the core alive nor acts once the core is gone.
 */
#include "platform/ads/sdk_core.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>
#include <limits>

namespace ads::detail {
namespace {
// Set on the callback thread, so that a callback that calls back into the SDK never waits
// for itself.
thread_local bool onCallbackThread = false;
constexpr std::size_t kHistoryLines = 12;
}  // namespace

SdkCore::SdkCore(engine::Engine& engine)
    : engine_(engine), headless_(engine.backend().headless()), random_(static_cast<std::uint64_t>(engine.random().generator()())) {
    clock_ = &engine.persistentRoot().CreateChild("MobileAds");
}

void SdkCore::AttachClock() {
    // `weak_from_this` is empty until a shared_ptr owns the core, so this cannot be part of the
    // constructor.
    if (engine::Node* node = clock_.get()) node->AddComponent<SdkClock>(weak_from_this());
}

SdkCore::~SdkCore() {
    if (engine::Node* node = clock_.get()) node->Destroy();
}

SdkSettings SdkCore::settings() const { return SdkSettings::Read(engine_.settings()); }

void SdkCore::Deliver(std::function<void()> job) {
    callbackThread_.Submit([job = std::move(job)] {
        onCallbackThread = true;
        job();
        onCallbackThread = false;
    });
    // A `Deliver` made from inside a callback only queues its job: waiting here would block the
    // single worker on itself.
    if (headless_ && !onCallbackThread) callbackThread_.WaitIdle();
}

void SdkCore::After(double seconds, std::function<void()> action) {
    timers_.push_back({engine_.time().realTime + seconds, nextOrder_++, std::move(action)});
    engine_.WakeWithinRealtime(seconds);  // the clock may have looked at the timers this frame already
}

double SdkCore::SecondsToNext(double realNow) const {
    double next = std::numeric_limits<double>::infinity();
    // An overdue timer counts as 0: due at 9.8 with `realNow` 10 gives 0, not -0.2.
    for (const Timer& timer : timers_) next = std::min(next, std::max(0.0, timer.due - realNow));
    return next;
}

void SdkCore::Pump(double realNow) {
    // Due timers are moved out before any action runs, because an action may call `After` and grow
    // `timers_`. What it adds waits for the next pump, even with a delay of 0.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= realNow + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times run in the order they were added: (2.0, #5), (1.5, #7), (2.0, #3) run as #7,
    // #3, #5.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& timer : due) timer.action();
}

bool SdkCore::Chance(double rate) {
    // Rates at or beyond the limits draw no random number, so they leave the generator's sequence
    // where it was.
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

void SdkCore::Note(const std::string& line, bool warning) {
    if (warning)
        engine::Log::Warning("ad SDK: " + line);
    else
        engine::Log::Info("ad SDK: " + line);
    history_.push_back(line);
    while (history_.size() > kHistoryLines) history_.pop_front();
}

// The reference points into a vector: a later call that adds a unit may invalidate it.
SdkCore::UnitStats& SdkCore::Unit(const std::string& adUnitId) {
    for (auto& [id, stats] : units)
        if (id == adUnitId) return stats;
    units.emplace_back(adUnitId, UnitStats{});
    return units.back().second;
}

nlohmann::json SdkCore::State() const {
    nlohmann::json state;
    state["initialized"] = initialized;
    state["pauseOnBackground"] = pauseOnBackground;
    state["maxAdContentRating"] = request.maxAdContentRating ? nlohmann::json(*request.maxAdContentRating) : nlohmann::json();
    state["tagForChildDirectedTreatment"] =
        request.tagForChildDirectedTreatment ? nlohmann::json(*request.tagForChildDirectedTreatment) : nlohmann::json();
    auto& adapters = state["adapters"] = nlohmann::json::array();
    for (const auto& a : status.adapters)
        adapters.push_back({{"name", a.name}, {"ready", a.state == AdapterState::Ready}, {"description", a.description}});
    auto& list = state["adUnits"] = nlohmann::json::array();
    for (const auto& [id, s] : units)
        list.push_back({{"id", id},
                        {"requests", s.requests},
                        {"filled", s.filled},
                        {"failed", s.failed},
                        {"shown", s.shown},
                        {"rewarded", s.rewarded},
                        {"showFailures", s.showFailures},
                        {"last", s.last}});
    state["history"] = history_;
    return state;
}

void SdkClock::Update() {
    auto core = core_.lock();
    if (!core) return;
    const double now = engine().time().realTime;
    // Pumping comes first, so the wake-up time below also covers timers the actions have just
    // added.
    core->Pump(now);
    // The SDK's timers run in real time, also while the game is paused; the loop sleeps no longer.
    engine().WakeWithinRealtime(core->SecondsToNext(now));
}

void SdkClock::ExposeState(nlohmann::json& state) const {
    if (auto core = core_.lock()) state = core->State();
}

}  // namespace ads::detail
