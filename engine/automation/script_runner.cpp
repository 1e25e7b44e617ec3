/*
 * Drives a running engine from a text script, one command per line, stopping at the first line
 * that fails. RunText strips comments and blank lines and hands the rest to RunLine, which picks
 * the command by its first word and returns an empty string for success or a message, which
 * RunText prints with the line number. Game time moves only through Step, which also spends the
 * frame limit, so commands that wait or tap call it in turn. Checks, dumps and screenshots run no
 * frame: they see the state the last one left.
 */
#include "engine/automation/script_runner.h"

#include "engine/automation/tree_dump.h"
#include "engine/core/engine.h"
#include "engine/store/atomic_file.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <string_view>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// Splits at whitespace and knows nothing of quotes: "Level 3" in quotes becomes two words. That is
// why expect-text takes its text from the raw line through RestAfter.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Bounds of the numbers a script may give: every loop they drive ends, and every conversion
// they go through is defined.
constexpr long kMaxFrames = 1'000'000;   // about nine hours at 30 frames a second
constexpr double kMaxSeconds = 86'400;   // a day
// Below 2^24, so a whole number of pixels stays exact when tap-at narrows it to float.
constexpr double kMaxPixels = 1'000'000;

// The characters that >> skips in the classic locale, so RestAfter counts words just as Split
// does.
constexpr const char* kSpaces = " \t\r\n\v\f";

// A decimal number from `low` to `high`; NaN, infinities and anything else fail.
bool ParseNumber(const std::string& s, double low, double high, double* out) {
    double value = 0;
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit, so the end check is what turns down "5s".
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "nan" and "inf" parse without an error, and NaN passes both range comparisons because each
    // is false, hence isfinite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value < low || value > high)
        return false;
    *out = value;
    return true;
}

// A whole number from 0 to `high`. "2.5" stops at the dot and fails, and `out` is left untouched
// on failure.
bool ParseCount(const std::string& s, long high, long* out) {
    long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < 0 || value > high) return false;
    *out = value;
    return true;
}

// Fixed notation without decimals, for usage messages: the stream's default would show 1000000 as
// 1e+06.
std::string Bound(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << value;
    return text.str();
}

// The text after the first `skip` words of `line`, with one pair of surrounding quotes removed.
std::string RestAfter(const std::string& line, int skip) {
    std::size_t pos = 0;
    // Each round skips the gap before a word, then the word itself. With skip 2, `expect-text
    // hud/score Level 3` leaves pos at the space after hud/score. A line that ends too early gives
    // npos and so an empty result.
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(kSpaces, pos);
        pos = line.find_first_of(kSpaces, pos);
        if (pos == std::string::npos) return "";
    }
    pos = line.find_first_not_of(kSpaces, pos);
    if (pos == std::string::npos) return "";
    std::string rest = line.substr(pos);
    while (!rest.empty() && std::string_view(kSpaces).find(rest.back()) != std::string_view::npos) rest.pop_back();
    // The quotes let a text keep spaces at its ends, or be empty. A lone quote is front and back
    // at once, so the size check keeps it as plain text.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

}  // namespace

// A node without a rectangle is placed by its position. Screen-space nodes already hold screen
// pixels; the others go through the camera.
bool NodeScreenCenter(Engine& engine, const Node& node, float* x, float* y) {
    const auto rect = node.WorldRect();
    const Vec2 world = rect ? rect->Center() : node.position().xy();
    const Vec2 screen = node.screenSpace() ? world : engine.camera().WorldToScreen(world);
    *x = screen.x;
    *y = screen.y;
    return true;
}

// Depth first: a node's own components come before its children, and an inactive child is passed
// over with all below it. The starting node's own active state is not checked, so callers do that
// first. An empty string still counts as a label; `text` is written only when one is found.
const Node* ScriptRunner::FindLabel(const Node& node, std::string* text) {
    for (std::size_t i = 0; i < node.componentCount(); ++i)
        if (auto t = node.component(i)->DisplayText()) {
            *text = *t;
            return &node;
        }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const Node* child = node.child(i);
        if (!child->activeInHierarchy()) continue;
        if (const Node* found = FindLabel(*child, text)) return found;
    }
    return nullptr;
}

int ScriptRunner::RunFile(const std::filesystem::path& script) {
    const auto text = ReadWholeFile(script);
    if (!text) {
        // Script lines count from 1, so 0 marks a failure of the file itself.
        err_ << "error: 0: cannot read script '" << script.string() << "'\n";
        return 1;
    }
    return RunText(*text);
}

int ScriptRunner::RunText(const std::string& script) {
    std::istringstream in(script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number in an error matches the file.
        ++number;
        const auto hash = line.find('#');
        const std::string code = hash == std::string::npos ? line : line.substr(0, hash);
        if (code.find_first_not_of(kSpaces) == std::string::npos) continue;
        const std::string failure = RunLine(code);
        if (!failure.empty()) {
            err_ << "error: " << number << ": " << failure << '\n';
            return 1;
        }
        // Tested between lines and after the failure check: a line that fails still gives 1 even
        // if the game quit during it.
        if (engine_.quitRequested()) return 0;  // the game was quit: nothing left to drive
    }
    return 0;
}

Node* ScriptRunner::ActiveNode(const std::string& path, std::string* error) const {
    Node* node = engine_.FindNode(path);
    if (!node) {
        *error = "no node at path '" + path + "'";
        return nullptr;
    }
    if (!node->activeInHierarchy()) {
        *error = "node '" + path + "' is not active";
        return nullptr;
    }
    return node;
}

// With a limit of 3, three calls run a frame and the fourth returns false. The count stops at 0
// and never goes below it, since a negative value means no limit.
bool ScriptRunner::Step() {
    if (frameLimit_ == 0) return false;
    if (frameLimit_ > 0) --frameLimit_;
    engine_.Frame();
    return true;
}

std::string ScriptRunner::OverLimit() const { return "the script ran out of its frame limit"; }

// Down and up go into separate frames, so the engine runs one frame with the touch held. A tap
// therefore costs two frames of the limit.
std::string ScriptRunner::Tap(float x, float y) {
    engine_.input().PushTouchDown(0, {x, y});
    if (!Step()) return OverLimit();
    engine_.input().PushTouchUp(0, {x, y});
    if (!Step()) return OverLimit();
    return {};
}

std::string ScriptRunner::RunLine(const std::string& line) {
    const auto words = Split(line);
    if (words.empty()) return {};
    const std::string& cmd = words[0];
    // `n` counts arguments after the command word; extra words are ignored.
    const auto need = [&](std::size_t n) { return words.size() >= n + 1; };
    double number = 0;
    const std::string seconds = " (SECONDS from 0 to " + Bound(kMaxSeconds) + ")";

    if (cmd == "frames") {
        long count = 0;
        if (!need(1) || !ParseCount(words[1], kMaxFrames, &count))
            return "usage: frames N (a whole number from 0 to " + std::to_string(kMaxFrames) + ")";
        for (long i = 0; i < count; ++i)
            if (!Step()) return OverLimit();
        return {};
    }
    if (cmd == "wait") {
        if (!need(1) || !ParseNumber(words[1], 0, kMaxSeconds, &number)) return "usage: wait SECONDS" + seconds;
        const double until = engine_.time().realTime + number;
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which would otherwise cost `wait 1` an extra frame.
        while (engine_.time().realTime + 1e-9 < until)
            if (!Step()) return OverLimit();
        return {};
    }
    if (cmd == "until-screen") {
        const std::string usage = "usage: until-screen NAME [TIMEOUT]" + seconds;
        if (!need(1)) return usage;
        double timeout = 30;
        if (need(2) && !ParseNumber(words[2], 0, kMaxSeconds, &timeout)) return usage;
        const double until = engine_.time().realTime + timeout;
        // The name is tested before the clock, so a screen that is already open passes without a
        // frame, even with a timeout of 0.
        while (engine_.screens().currentName() != words[1]) {
            if (engine_.time().realTime >= until) {
                std::ostringstream msg;
                msg << "screen '" << words[1] << "' did not open within " << timeout << " s; the open screen is '"
                    << engine_.screens().currentName() << "'";
                return msg.str();
            }
            if (!Step()) return OverLimit();
        }
        return {};
    }
    if (cmd == "tap") {
        if (!need(1)) return "usage: tap PATH";
        std::string error;
        Node* node = ActiveNode(words[1], &error);
        if (!node) return error;
        float x = 0, y = 0;
        NodeScreenCenter(engine_, *node, &x, &y);
        return Tap(x, y);
    }
    // Touches count y from the bottom, so y is flipped: on a screen 960 pixels high, 100 becomes
    // 860.
    if (cmd == "tap-at") {
        double x = 0, y = 0;
        if (!need(2) || !ParseNumber(words[1], -kMaxPixels, kMaxPixels, &x) ||
            !ParseNumber(words[2], -kMaxPixels, kMaxPixels, &y))
            return "usage: tap-at X Y (pixels from -" + Bound(kMaxPixels) + " to " + Bound(kMaxPixels) + ")";
        // Script coordinates are pixels from the top-left corner, as in a screenshot.
        return Tap(static_cast<float>(x), static_cast<float>(engine_.camera().screenHeight() - y));
    }
    if (cmd == "back") {
        // The frame runs here so that the next line sees what the press did.
        engine_.input().PushBack();
        return Step() ? std::string{} : OverLimit();
    }
    if (cmd == "expect") {
        if (!need(1)) return "usage: expect PATH";
        std::string error;
        return ActiveNode(words[1], &error) ? std::string{} : "expected an active node: " + error;
    }
    if (cmd == "expect-hidden") {
        if (!need(1)) return "usage: expect-hidden PATH";
        Node* node = engine_.FindNode(words[1]);
        // A path with no node counts as hidden too.
        return node && node->activeInHierarchy() ? "expected '" + words[1] + "' to be hidden, but it is active" : "";
    }
    if (cmd == "expect-text") {
        if (!need(2)) return "usage: expect-text PATH TEXT";
        std::string error;
        Node* node = ActiveNode(words[1], &error);
        if (!node) return error;
        // Taken from the line, not from `words`, to keep the spacing inside the text.
        const std::string expected = RestAfter(line, 2);
        std::string shown;
        if (!FindLabel(*node, &shown)) return "node '" + words[1] + "' shows no text";
        if (shown != expected) return "node '" + words[1] + "' shows \"" + shown + "\", expected \"" + expected + "\"";
        return {};
    }
    if (cmd == "dump") {
        if (!need(1)) return "usage: dump FILE";
        Node* root = engine_.screens().currentRoot();
        if (!root) return "no screen is open";
        if (auto e = WriteFileAtomically(words[1], DumpNode(*root).dump(2) + "\n", false)) return *e;
        return {};
    }
    if (cmd == "screenshot") {
        if (!need(1)) return "usage: screenshot FILE";
        if (!engine_.backend().Screenshot(engine_, words[1])) return "cannot write screenshot '" + words[1] + "'";
        return {};
    }
    // Every branch above returns; a new command must do so too, or it ends up here.
    return "unknown command '" + cmd + "'";
}

}  // namespace engine
