#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace engine {

class Engine;
class Node;

/// The automation driver: runs a script of commands against a running engine, one per line
/// ("frames N", "tap PATH", "expect-text PATH TEXT", "dump FILE", ...; `#` starts a comment).
/// A failed check or a bad line prints "error: LINE: MESSAGE" on `err` and gives exit code 1.
class ScriptRunner {
public:
    ScriptRunner(Engine& engine, std::ostream& err) : engine_(engine), err_(err) {}

    /// 0 when every line ran or the game quit, 1 on the first failure.
    int RunFile(const std::filesystem::path& script);
    int RunText(const std::string& script);

    /// At most `frames` frames for the rest of the script; a line that would run more fails
    /// (a runaway script, a fuzzed one). Negative: no limit.
    void SetFrameLimit(long frames) { frameLimit_ = frames; }

    /// The label text a node shows: its own label, else the first active label below it.
    static const Node* FindLabel(const Node& node, std::string* text);

private:
    /// Empty on success, else the failure message.
    std::string RunLine(const std::string& line);
    std::string Tap(float x, float y);
    Node* ActiveNode(const std::string& path, std::string* error) const;
    /// One frame; false (and no frame) once the frame limit is spent.
    bool Step();
    std::string OverLimit() const;

    Engine& engine_;
    std::ostream& err_;
    long frameLimit_ = -1;
};

/// Where a node sits on the screen: its centre in screen pixels (lower-left origin).
bool NodeScreenCenter(Engine& engine, const Node& node, float* x, float* y);

}  // namespace engine
