/*
 * Sends each log line to stderr, an optional file and the registered sinks, all held in one
 * process-wide state behind one mutex. `LogCapture` registers itself as a sink and copies lines
 * under a lock of its own, so reading a capture does not hold up logging.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

LogState& State() {
    // Built on first use, so logging also works while other files' static objects are being
    // constructed.
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", ToString(level), message.c_str());
    if (s.file.is_open()) {
        s.file << '[' << ToString(level) << "] " << message << '\n';
        // Flushed line by line, so what was logged before a crash is already out of the process.
        s.file.flush();
    }
    const Line line{level, message};
    // Sinks run with the log mutex held, and it is not recursive: a sink must not log, or add or
    // remove sinks.
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // Append mode keeps the lines of earlier runs.
    if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetStderrLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture()
    : sink_(Log::AddSink([this](const Log::Line& line) {
          std::lock_guard lock(mutex_);
          lines_.push_back(line);
      })) {}

// Removal takes the log mutex, so it waits out a `Write` that is still calling the lambda on this
// object.
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<Log::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.message);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.message.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
