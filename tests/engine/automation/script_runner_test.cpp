/*
 * Runs short text scripts against a small test screen and checks the exit code, the error text and
 * the effect on the nodes. A script's tap goes through the engine's real input, camera and
 * collider lookup to a counter on the button, which writes its count to a label and to the dumped
 * state, where the tests read it back. Errors gather in one stream shared by a test's runs, so the
 * loops empty it before each script.
 */
#include "engine/automation/script_runner.h"
#include "engine/scene/collider.h"
#include "engine/ui/label.h"
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using testing_support::EngineTest;

// Counts taps on its own collider through the raw input, as the board does.
struct TapCounter : engine::Component {
    int taps = 0;
    void Update() override {
        auto& in = engine().input();
        // Counts only the frame in which the touch begins, so a touch held over several frames
        // adds one.
        if (in.touchCount() == 0 || in.GetTouch(0).phase != engine::TouchPhase::Began) return;
        // Colliders are looked up in world units, while touches come in screen pixels.
        const auto world = engine().camera().ScreenToWorld(in.GetTouch(0).position);
        auto* hit = engine::OverlapPoint(*engine().screens().currentRoot(), world);
        // Another node's collider may be the one hit, so the count goes up only for this node's
        // own.
        if (hit && &hit->node() == &node()) {
            ++taps;
            node().GetComponent<engine::Label>()->SetText("taps " + std::to_string(taps));
        }
    }
    // Puts the count under "state" in a dump of the tree.
    void ExposeState(nlohmann::json& state) const override { state["taps"] = taps; }
};

class ScriptTest : public EngineTest {
protected:
    // Builds a screen with Panel/Button and an inactive node, Hidden. Order matters here: the dump
    // test finds the button as first child of the first child, and expects the components as they
    // are added below.
    void SetUp() override {
        EngineTest::SetUp();
        OpenScreen("Test", [](engine::Node& root) {
            auto& button = root.CreateChild("Panel").CreateChild("Button");
            button.SetLocalPosition({2, 3, 0});
            button.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
            button.AddComponent<engine::Label>("taps 0");
            button.AddComponent<TapCounter>();
            root.CreateChild("Hidden").SetActive(false);
        });
    }
    // A new runner for each script, on the same engine: taps and frames carry over between calls,
    // line numbers start again at 1.
    int Run(const std::string& script) {
        engine::ScriptRunner runner(*engine, err);
        return runner.RunText(script);
    }
    std::ostringstream err;
};

TEST_F(ScriptTest, TapsExpectsAndDumpsTheOpenScreen) {
    const auto dumpFile = dir / "tree.json";
    // The two taps must register as separate touches to reach 2. expect-hidden accepts both an
    // inactive node and a path that does not exist.
    const int code = Run("# a comment\n\nframes 2\ntap Panel/Button\ntap Panel/Button\n"
                         "expect-text Panel/Button taps 2\nexpect Panel\nexpect-hidden Hidden\n"
                         "expect-hidden Nowhere\ndump " + dumpFile.string() + "\n");
    // Stops here on failure, since the dump may then not have been written.
    ASSERT_EQ(code, 0) << err.str();
    const auto tree = nlohmann::json::parse(testing_support::ReadFile(dumpFile));
    const auto& button = tree["children"][0]["children"][0];
    EXPECT_EQ(button["path"], "Panel/Button");
    EXPECT_EQ(button["text"], "taps 2");
    EXPECT_EQ(button["state"]["taps"], 2);
    EXPECT_EQ(button["components"], nlohmann::json({"BoxCollider2D", "Label", "TapCounter"}));
    EXPECT_TRUE(button["rect"].is_object());
}

// Blank lines and comments count as lines: in the second case the failing command is the fourth
// line, after an empty one and a comment, and the error says 4.
TEST_F(ScriptTest, FailuresNameTheLineNumber) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\nexpect-text Panel/Button taps 9\n", "error: 2: node 'Panel/Button' shows \"taps 0\""},
        {"frames 1\n\n# x\nexpect Hidden\n", "error: 4: expected an active node"},
        {"jump 3\n", "error: 1: unknown command 'jump'"},
        {"tap Missing/Path\n", "error: 1: no node at path 'Missing/Path'"},
        {"frames x\n", "error: 1: usage: frames N"},
        {"until-screen Other 0.5\n", "error: 1: screen 'Other' did not open"},
    };
    for (const auto& c : cases) {
        // Emptied first, so that a message left by the previous case cannot match.
        err.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// Numbers that are not finite, not whole where counted, or beyond the bounds are usage errors
// naming the line; none reaches a loop or a conversion.
TEST_F(ScriptTest, BadNumbersAreUsageErrors) {
    // For each command: values that are not finite, huge ones, and negatives where a count or time
    // is wanted. 1.5 is wrong only for frames, which are counted whole; 99999999999 is whole but
    // does not fit 32 bits.
    const char* lines[] = {"frames nan",  "frames inf",       "frames 1e300",      "frames -1",
                           "frames 1.5",  "frames 99999999999", "wait inf",        "wait nan",
                           "wait -1",     "wait 1e300",       "until-screen X nan", "until-screen X inf",
                           "tap-at nan 5", "tap-at 5 1e300",  "tap-at inf inf"};
    for (const char* line : lines) {
        err.str("");
        EXPECT_EQ(Run(std::string("frames 1\n") + line + "\n"), 1) << line;
        // rfind from position 0 is a starts-with test: the usage error must be the first thing
        // written.
        EXPECT_EQ(err.str().rfind("error: 2: usage: ", 0), 0u) << line << ": " << err.str();
    }
}

TEST_F(ScriptTest, LinesOfOnlyWhiteSpaceAreSkipped) {
    // Also trims the ends of real commands: with the form feed left on, the last line would look
    // for "taps 0\f" and fail.
    EXPECT_EQ(Run("\v\n\f\n \v\f\t\r\nframes 1\v\nexpect-text Panel/Button taps 0\f\n"), 0) << err.str();
}

TEST_F(ScriptTest, AScriptThatCannotBeReadIsAnError) {
    engine::ScriptRunner runner(*engine, err);
    // On Linux a folder can be opened and fails only when read, so testing the open alone would
    // miss it.
    EXPECT_EQ(runner.RunFile(dir.path()), 1);  // a folder
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos) << err.str();
}

TEST_F(ScriptTest, TapAtUsesPixelsFromTheTopLeft) {
    float x = 0, y = 0;
    engine::NodeScreenCenter(*engine, *engine->FindNode("Panel/Button"), &x, &y);
    // NodeScreenCenter measures y up from the bottom and tap-at down from the top, so y is
    // flipped: 1000 becomes 920.
    const int code = Run("tap-at " + std::to_string(x) + " " + std::to_string(1920 - y) + "\nexpect-text Panel/Button taps 1\n");
    EXPECT_EQ(code, 0) << err.str();
}

}  // namespace

// A frame limit stops a script at the line that would run past it, whatever runs the frames.
TEST_F(ScriptTest, AFrameLimitStopsTheLineThatRunsPastIt) {
    // Commands that run frames in different ways; all must count against the one limit.
    const char* lines[] = {"frames 3", "wait 10", "until-screen Other 100", "tap Panel/Button", "back"};
    for (const char* line : lines) {
        engine::ScriptRunner runner(*engine, err);
        runner.SetFrameLimit(4);
        err.str("");
        const auto before = engine->time().frameCount;
        // The first line uses 3 of the 4 frames. The command is given twice so that even one
        // needing a single frame goes over: 3 + 1 + 1 > 4.
        EXPECT_EQ(runner.RunText(std::string("frames 3\n") + line + "\n" + line + "\n"), 1) << line;
        EXPECT_NE(err.str().find("frame limit"), std::string::npos) << line << ": " << err.str();
        // The limit is exact: the fourth frame runs and a fifth does not. Measured as a difference
        // because the engine's count goes on from script to script.
        EXPECT_EQ(engine->time().frameCount - before, 4u) << line;
    }
    // A limit belongs to its runner, so a new one may run past 4.
    engine::ScriptRunner unlimited(*engine, err);
    EXPECT_EQ(unlimited.RunText("frames 30\n"), 0);
}
