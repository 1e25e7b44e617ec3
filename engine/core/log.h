#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The platform log: stderr, plus a log file in the data folder once one is set.
/// Safe to call from any thread.
class Log {
public:
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    /// Appends every line to FILE as well (empty path: stop).
    static void SetFile(const std::filesystem::path& file);
    /// Lines below this level are not written to stderr (the file and captures get them all).
    static void SetStderrLevel(LogLevel level);

    struct Line {
        LogLevel level;
        std::string message;
    };
    using Sink = std::function<void(const Line&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Collects log lines while it lives, for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Log::Line> Lines() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    void Clear();

private:
    int sink_;
    mutable std::mutex mutex_;
    std::vector<Log::Line> lines_;
};

const char* ToString(LogLevel level);

}  // namespace engine
