/*
 * Downloads a JSON object of settings, holds it until activation and answers typed reads from the
 * active values first, then from the registered defaults. Values move one way: Fetch leaves them
 * in fetched, Activate moves them to active, and only then do the getters see them. All of this
 * sits in one State behind one mutex. The closures given to the worker pool and the main loop hold
 * it by weak pointer, so once the RemoteConfig is gone its completions are dropped uncalled.
 */
#include "platform/analytics/remote_config.h"

#include "engine/core/log.h"
#include "engine/core/main_loop_queue.h"
#include "engine/core/worker_pool.h"
#include "platform/analytics/url_fetch.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <mutex>

namespace analytics {

struct RemoteConfig::State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::optional<std::map<std::string, std::string>> fetched;  // waiting for activation
    FetchInfo info;
    // Fetches started and not yet finished. The status stays Pending until this is back to 0, as
    // calls may overlap.
    int inFlight = 0;
};

namespace {

// The whole text must be one decimal number that fits 64 bits: "12" and "-3" parse, while "12 ",
// "+5", "1.5" and an overflowing number give nullopt, which sends GetLong on to the default.
std::optional<std::int64_t> ParseLong(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The match is exact, so "True" or "yes" counts as unparsable rather than as false.
std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// The published document is one JSON object; each value is kept as text, as the service does.
std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& body, std::string* error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(body);
    } catch (const std::exception& e) {
        *error = std::string("the remote configuration is not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        *error = "the remote configuration is not a JSON object of key -> value";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // Text is stored without its JSON quotes and other values as their JSON form, so "5" and 5
    // both become 5, true becomes the word true, and a nested object stays readable as a string.
    for (const auto& [key, value] : doc.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

}  // namespace

RemoteConfig::RemoteConfig(engine::WorkerPool& workers, engine::MainLoopQueue& mainLoop, RemoteConfigOptions options)
    : workers_(workers), mainLoop_(mainLoop), options_(std::move(options)), state_(std::make_shared<State>()) {}

RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults,
                               std::function<void()> done) {
    {
        std::lock_guard lock(state_->mutex);
        // The new list replaces the old defaults as a whole; a key listed twice keeps its last
        // value.
        state_->defaults.clear();
        for (const auto& [key, value] : defaults) state_->defaults[key] = value.text();
    }
    std::weak_ptr<State> alive = state_;
    mainLoop_.Post([alive, done = std::move(done)] {
        if (!alive.expired() && done) done();
    });
}

void RemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    std::weak_ptr<State> alive = state_;
    const auto now = std::chrono::system_clock::now();
    {
        std::lock_guard lock(state_->mutex);
        FetchInfo& info = state_->info;
        const auto interval = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(options_.minimumFetchIntervalSeconds));
        // Only a successful fetch sets fetchTime, so after a failure the next call may run at
        // once. With an interval of 3600 and a success at 12:00, a call at 12:10 is throttled and
        // throttledEndTime becomes 13:00.
        if (info.fetchTime != WallTime{} && now < info.fetchTime + interval) {
            // While an earlier fetch is still running, the status must stay Pending.
            if (state_->inFlight == 0) info.status = LastFetchStatus::Failure;
            info.failureReason = FetchFailureReason::Throttled;
            info.throttledEndTime = info.fetchTime + interval;
            info.error = "throttled";
            mainLoop_.Post([alive, done = std::move(done)] {
                if (!alive.expired() && done) done(FetchOutcome::Failed);
            });
            return;
        }
        ++state_->inFlight;
        info.status = LastFetchStatus::Pending;
    }
    // The continuation runs on the main loop and only while this object lives.
    auto finish = [alive, done = std::move(done)](std::optional<std::map<std::string, std::string>> values,
                                                  std::string error) {
        // The locked pointer keeps State alive to the end of this closure, even if the owner is
        // destroyed inside done.
        auto state = alive.lock();
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            --state->inFlight;
            FetchInfo& info = state->info;
            const bool succeeded = values.has_value();
            if (succeeded) {
                // This replaces values still waiting for activation. A failed fetch leaves them
                // and fetchTime as they were.
                state->fetched = std::move(values);
                info.fetchTime = std::chrono::system_clock::now();
                info.failureReason = FetchFailureReason::None;
                info.error.clear();
            } else {
                info.failureReason = FetchFailureReason::Error;
                info.error = error;
            }
            // A later call still on its way keeps the status pending.
            if (state->inFlight == 0) info.status = succeeded ? LastFetchStatus::Success : LastFetchStatus::Failure;
        }
        // Called after the lock is released, because done may call info, Activate or a getter, and
        // the mutex is not recursive.
        if (done) done(error.empty() ? FetchOutcome::Completed : FetchOutcome::Failed);
    };
    if (options_.url.empty()) {
        // Posted rather than called directly, so done runs after Fetch has returned, as on the
        // other paths. The empty map counts as a success, and activating it clears the active
        // values.
        mainLoop_.Post([finish] { finish(std::map<std::string, std::string>{}, ""); });
        return;
    }
    // The job captures copies of the options and no pointer to this object, so the object may be
    // destroyed during the transfer. The main loop is held by reference and must outlive the job.
    workers_.Submit([url = options_.url, timeout = options_.timeoutSeconds, finish, &mainLoop = mainLoop_] {
        const UrlFetchResult got = FetchUrl(url, timeout);
        std::string error = got.error;
        std::optional<std::map<std::string, std::string>> values;
        if (got.ok) values = ParseDocument(got.body, &error);
        if (!values && !error.empty()) engine::Log::Warning("remote configuration: " + error);
        // The closure is mutable so that the captured values can be moved on into finish.
        mainLoop.Post([finish, values = std::move(values), error = std::move(error)]() mutable {
            finish(std::move(values), std::move(error));
        });
    });
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
    bool activated = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->fetched) {
            state_->active = std::move(*state_->fetched);
            // A moved-from optional still holds a value, so without the reset a second Activate
            // would report true and replace the active values with whatever the move left.
            state_->fetched.reset();
            activated = true;
        }
    }
    std::weak_ptr<State> alive = state_;
    mainLoop_.Post([alive, activated, done = std::move(done)] {
        if (!alive.expired() && done) done(activated);
    });
}

FetchInfo RemoteConfig::info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

// The caller must hold the mutex. Locking here would deadlock, since the getters call this with it
// held.
std::optional<std::string> RemoteConfig::Raw(const std::string& key, bool fromDefaults) const {
    const auto& map = fromDefaults ? state_->defaults : state_->active;
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

std::int64_t RemoteConfig::GetLong(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    // Active values come first. With "abc" active and "5" as the default, the parse of "abc" fails
    // and the result is 5.
    for (bool fromDefaults : {false, true})
        if (auto raw = Raw(key, fromDefaults))
            if (auto value = ParseLong(*raw)) return *value;
    return 0;
}

std::string RemoteConfig::GetString(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    // No parsing is involved, so an active value wins even when it is empty text.
    for (bool fromDefaults : {false, true})
        if (auto raw = Raw(key, fromDefaults)) return *raw;
    return {};
}

bool RemoteConfig::GetBool(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    for (bool fromDefaults : {false, true})
        if (auto raw = Raw(key, fromDefaults))
            if (auto value = ParseBool(*raw)) return *value;
    return false;
}

std::vector<std::string> RemoteConfig::ActiveKeys() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : state_->active) keys.push_back(key);
    return keys;
}

}  // namespace analytics
