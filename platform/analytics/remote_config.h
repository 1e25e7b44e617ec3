#pragma once
#include "platform/analytics/utc_time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class MainLoopQueue;
class WorkerPool;
}  // namespace engine

namespace analytics {

/// A default value: an integer, a text or a boolean, kept as text as the service keeps it.
class ConfigDefault {
public:
    ConfigDefault(std::int64_t integer) : text_(std::to_string(integer)) {}  // NOLINT: implicit on purpose
    ConfigDefault(int integer) : text_(std::to_string(integer)) {}           // NOLINT
    ConfigDefault(bool flag) : text_(flag ? "true" : "false") {}              // NOLINT
    ConfigDefault(std::string text) : text_(std::move(text)) {}              // NOLINT
    ConfigDefault(const char* text) : text_(text) {}                         // NOLINT
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

enum class LastFetchStatus { None, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
/// How a fetch call ended, as handed to its completion.
enum class FetchOutcome { Completed, Failed, Canceled };

/// The information of the last fetch.
struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::None;
    FetchFailureReason failureReason = FetchFailureReason::None;
    WallTime fetchTime;         ///< of the last successful fetch; zero when none
    WallTime throttledEndTime;  ///< when the last fetch was throttled: the first moment another may run
    std::string error;          ///< why the last fetch failed
};

struct RemoteConfigOptions {
    /// file://, http:// or https:// address of a JSON object of key -> value. Empty: nothing is
    /// published, so a fetch succeeds with no values.
    std::string url;
    /// A fetch sooner than this after the last successful one is throttled.
    double minimumFetchIntervalSeconds = 0;
    double timeoutSeconds = 10;
};

/// Remote configuration: registered defaults, fetch (on a worker thread), activation and
/// typed reads. Completions run on the main loop; the reads are safe from any thread. A value
/// that does not parse as the type asked for reads as its default (then 0, "" or false).
class RemoteConfig {
public:
    RemoteConfig(engine::WorkerPool& workers, engine::MainLoopQueue& mainLoop, RemoteConfigOptions options);
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    void SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults, std::function<void()> done);
    void Fetch(std::function<void(FetchOutcome)> done);
    /// Makes the last fetched values the ones read; `done(true)` when there were any to activate.
    void Activate(std::function<void(bool)> done);
    FetchInfo info() const;

    std::int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    /// Keys of the active values (fetched and activated).
    std::vector<std::string> ActiveKeys() const;

private:
    struct State;
    std::optional<std::string> Raw(const std::string& key, bool fromDefaults) const;

    engine::WorkerPool& workers_;
    engine::MainLoopQueue& mainLoop_;
    RemoteConfigOptions options_;
    std::shared_ptr<State> state_;
};

}  // namespace analytics
