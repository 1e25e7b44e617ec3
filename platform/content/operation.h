#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace content {

/// How an operation of the content system ended. `None` while it runs, and for an operation
/// that was released before it ended.
enum class OperationStatus { None, Succeeded, Failed };

/// What made an operation fail, in the terms a player is told about it.
enum class FailureKind {
    None,
    NotInCatalogue,  ///< the key names no deck of the content catalogue
    Network,         ///< no connection to the host, or it broke or timed out on the way
    Server,          ///< the host answered with an error, refused the address, or there is none
    Damaged,         ///< bytes that do not match the catalogue, a file gone, an image that does not decode
    Storage,         ///< the device could not keep the files (no room, or the write failed)
    Cancelled,
};

namespace detail {
/// Shared by a handle and the background job working for it. Everything but `cancelled` and
/// `progress` is touched on the main thread only: jobs hand their result over through the
/// main loop.
template <class T>
struct OperationState {
    bool done = false;
    bool released = false;
    OperationStatus status = OperationStatus::None;
    T result{};
    std::string error;
    FailureKind failure = FailureKind::None;
    std::atomic<bool> cancelled{false};
    std::atomic<std::int64_t> progress{0};  ///< work done so far (bytes for a download)

    void Succeed(T value) {
        if (released) return;
        result = std::move(value);
        status = OperationStatus::Succeeded;
        done = true;
    }
    void Fail(std::string why, FailureKind kind, T value = T{}) {
        if (released) return;
        result = std::move(value);
        error = std::move(why);
        failure = kind;
        status = OperationStatus::Failed;
        done = true;
    }
};
}  // namespace detail

/// A handle on one asynchronous operation of the content system, polled frame by frame on
/// the main thread (`done()`, then `status()`, `result()`, `error()`). It is not released
/// when the operation ends: call `Release()` when the result is no longer needed (it frees
/// the result and stops the work if it still runs). A handle that goes out of scope is
/// released too. Move-only.
template <class T>
class Operation {
public:
    Operation() = default;
    explicit Operation(std::shared_ptr<detail::OperationState<T>> state) : state_(std::move(state)) {}
    Operation(Operation&&) noexcept = default;
    Operation& operator=(Operation&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation() { Release(); }

    /// False for an empty or released handle.
    bool valid() const { return state_ != nullptr; }
    /// True once the operation ended; also true for an invalid handle, so a wait loop ends.
    bool done() const { return !state_ || state_->done; }
    OperationStatus status() const { return state_ ? state_->status : OperationStatus::None; }
    /// The result; a default value until the operation succeeded.
    const T& result() const {
        static const T kEmpty{};
        return state_ ? state_->result : kEmpty;
    }
    /// Work done so far while it runs: the verified bytes of a download (0 for the others).
    std::int64_t progress() const { return state_ ? state_->progress.load(std::memory_order_relaxed) : 0; }
    /// Why the operation failed (empty otherwise).
    const std::string& error() const {
        static const std::string kNone;
        return state_ ? state_->error : kNone;
    }
    /// The kind of that failure (`None` unless it failed).
    FailureKind failure() const { return state_ ? state_->failure : FailureKind::None; }

    void Release() {
        if (!state_) return;
        state_->released = true;
        state_->cancelled.store(true, std::memory_order_relaxed);
        state_->result = T{};
        state_.reset();
    }

private:
    std::shared_ptr<detail::OperationState<T>> state_;
};

}  // namespace content
