/*
 * Drives the scene tree through a running engine: component callbacks, screen changes, lookup,
 * placement, cloning, point queries and the camera. Most tests open a screen with a builder that
 * fills its root, find the nodes by path, and run frames where the effect is deferred. Callback
 * order is checked through one log that the components share with the fixture, so the engine has
 * to be torn down while that log still exists.
 */
#include "engine/scene/collider.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using testing_support::EngineTest;

// Writes each callback as "id:event" into a log shared between components, so comparing one vector
// checks the order across nodes. The log is borrowed and must outlive the component, because
// OnDestroy still writes to it.
struct Lifecycle : engine::Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    Lifecycle(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Awake() override { log->push_back(id + ":awake"); }
    void OnEnable() override { log->push_back(id + ":enable"); }
    void Start() override { log->push_back(id + ":start"); }
    void OnDisable() override { log->push_back(id + ":disable"); }
    void OnDestroy() override { log->push_back(id + ":destroy"); }
};

// Passing itself to CloneableComponent is what lets Clone carry value to the copy. Other tests use
// the number to tell which node a component was found on.
struct Marker : engine::CloneableComponent<Marker> {
    int value = 0;
};

class SceneTest : public EngineTest {
protected:
    // A derived class loses its members before its base does. Left to the destructors, the engine
    // would go after log, and components still alive would push their last entries into a
    // destroyed vector.
    void TearDown() override { engine.reset(); }  // before `log` goes
    std::vector<std::string> log;
};

TEST_F(SceneTest, LifecycleRunsInOrderAndScreenChangeDestroysOldNodesButNotSurvivors) {
    OpenScreen("A", [&](engine::Node& root) {
        root.CreateChild("a").AddComponent<Lifecycle>(&log, "a");
        root.CreateChild("keep").AddComponent<Lifecycle>(&log, "keep");
    });
    // Waking goes node by node, awake then enable, rather than all awakes first, and it is
    // finished when OpenScreen returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "keep:awake", "keep:enable"}));
    RunFrames(1);  // Start comes before the first update, in the frame after the screen opened
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "keep:awake", "keep:enable", "a:start", "keep:start"}));
    engine->DontDestroyOnLoad(*engine->FindNode("keep"));

    // Emptied so that the next comparison holds only what the change of screen causes.
    log.clear();
    OpenScreen("B", [](engine::Node& root) { root.CreateChild("b"); });
    // The survivor logs nothing at all: it is neither disabled nor enabled again by the change.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:destroy"}));
    EXPECT_EQ(engine->screens().currentName(), "B");
    EXPECT_EQ(engine->FindNode("a"), nullptr);
    ASSERT_NE(engine->FindNode("keep"), nullptr);
    EXPECT_NE(engine->FindNode("b"), nullptr);
}

// A long-lived object that leaves its screen as it wakes (the menu music) must not make the
// screen skip waking the sibling after it.
struct LeavesOnAwake : Lifecycle {
    using Lifecycle::Lifecycle;
    // Logs first, then takes the node out of the screen root while the root's children are still
    // being woken, so the list being walked changes under the walk.
    void Awake() override {
        Lifecycle::Awake();
        engine().DontDestroyOnLoad(node());
    }
};

TEST_F(SceneTest, AnObjectLeavingItsScreenWhileItWakesLetsTheNextSiblingWake) {
    OpenScreen("A", [&](engine::Node& root) {
        root.CreateChild("musica").AddComponent<LeavesOnAwake>(&log, "musica");
        root.CreateChild("menu").AddComponent<Lifecycle>(&log, "menu");
    });
    RunFrames(1);
    // The waking order follows the screen, but menu starts before musica: by then musica hangs
    // from the persistent root, whose nodes start after those of the screen.
    EXPECT_EQ(log, (std::vector<std::string>{"musica:awake", "musica:enable", "menu:awake", "menu:enable", "menu:start",
                                             "musica:start"}));
    EXPECT_EQ(engine->persistentRoot().Find("musica") != nullptr, true);
}

TEST_F(SceneTest, UnknownScreenIsLoggedAndTheOpenScreenStays) {
    OpenScreen("A", [](engine::Node& root) { root.CreateChild("x"); });
    // Capturing begins before Load, so the message is caught whether it is logged at once or in
    // the next frame.
    engine::LogCapture logs;
    engine->screens().Load("Nowhere");
    RunFrames(1);
    EXPECT_EQ(engine->screens().currentName(), "A");
    EXPECT_TRUE(logs.Contains("Nowhere"));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    OpenScreen("A", [](engine::Node&) {});
    engine->screens().Register("B", [](engine::Node& root) { root.CreateChild("b"); });
    auto op = engine->screens().LoadAsync("B");
    // Cleared before any frame runs, since a load that is allowed to activate could open the
    // screen as soon as it is ready.
    op->allowSceneActivation = false;
    // Ten frames show that the hold lasts; a single frame is enough for the switch once it is
    // allowed.
    RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->screens().currentName(), "A");
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine->screens().currentName(), "B");
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    OpenScreen("A", [&](engine::Node& root) { root.CreateChild("n").AddComponent<Lifecycle>(&log, "n"); });
    engine::Node* n = engine->FindNode("n");
    // The Ref turns false once its node is gone, while the raw pointer n would dangle. After the
    // frame has run only ref may be consulted.
    engine::Ref<engine::Node> ref(n);
    n->Destroy();
    EXPECT_TRUE(ref);
    EXPECT_NE(engine->FindNode("n"), nullptr);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "n:destroy");
}

TEST_F(SceneTest, FindActiveFlagsAndComponentsInLayoutOrder) {
    OpenScreen("A", [](engine::Node& root) {
        auto& canvas = root.CreateChild("MainCanvas");
        auto& safe = canvas.CreateChild("SafeArea");
        safe.CreateChild("Encabezado").CreateChild("Booster_Lupa").AddComponent<Marker>().value = 1;
        auto& hidden = safe.CreateChild("Hidden");
        hidden.AddComponent<Marker>().value = 2;
        hidden.SetActive(false);
        safe.CreateChild("Last").AddComponent<Marker>().value = 3;
    });
    engine::Node* lupa = engine->FindNode("MainCanvas/SafeArea/Encabezado/Booster_Lupa");
    ASSERT_NE(lupa, nullptr);
    EXPECT_EQ(lupa->Path(), "MainCanvas/SafeArea/Encabezado/Booster_Lupa");
    // A path must match to its last segment: the existing MainCanvas is not returned for a child
    // it lacks.
    EXPECT_EQ(engine->FindNode("MainCanvas/Nope"), nullptr);
    // Lookup by path also finds inactive nodes, so a hidden node can be fetched in order to show
    // it.
    engine::Node* hidden = engine->FindNode("MainCanvas/SafeArea/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeInHierarchy());

    auto* canvas = engine->FindNode("MainCanvas");
    std::vector<int> values;
    for (auto* m : canvas->GetComponentsInChildren<Marker>()) values.push_back(m->value);
    // The default search skips inactive nodes, which drops 2. The order is depth first: 1 sits a
    // level deeper than 3 but comes before it, where a search level by level would give 3 first.
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
    EXPECT_EQ(canvas->GetComponentsInChildren<Marker>(true).size(), 3u);
}

TEST_F(SceneTest, ReparentKeepsOrDropsTheWorldPlacement) {
    OpenScreen("A", [](engine::Node& root) {
        auto& a = root.CreateChild("a");
        a.SetLocalPosition({10, 0, 0});
        a.SetLocalScale({2, 2, 1});
        a.SetLocalRotation(90);
        root.CreateChild("b").SetLocalPosition({1, 2, 0});
        root.CreateChild("c").SetLocalPosition({1, 2, 0});
    });
    engine::Node* a = engine->FindNode("a");
    engine::Node* b = engine->FindNode("b");
    engine::Node* c = engine->FindNode("c");
    // Keeping the placement means working out new local values. Undoing a's move, turn and scale
    // takes (1, 2) to (-9, 2), then (2, 9), then (1, 4.5), which is where b ends up locally.
    b->SetParent(*a, true);
    EXPECT_NEAR(b->position().x, 1, 1e-4);
    EXPECT_NEAR(b->position().y, 2, 1e-4);
    // Without keeping the placement the local values stay as they are, and the world position
    // follows from the new parent.
    c->SetParent(*a, false);
    EXPECT_EQ(c->localPosition(), (engine::Vec3{1, 2, 0}));
    // (1, 2) scaled by 2 then turned 90 degrees: (-4, 2), then moved by (10, 0).
    EXPECT_NEAR(c->position().x, 6, 1e-4);
    EXPECT_NEAR(c->position().y, 2, 1e-4);
    EXPECT_EQ(engine->FindNode("a/b"), b);
}

TEST_F(SceneTest, CloneCopiesTheSubtreeAndItsCopyableComponents) {
    OpenScreen("A", [](engine::Node& root) {
        auto& card = root.CreateChild("card");
        card.SetTag("Carta");
        card.AddComponent<Marker>().value = 42;
        card.CreateChild("face").SetLocalPosition({0, 1, 0});
    });
    auto copy = engine->FindNode("card")->Clone();
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    // The value must come across with the component; a freshly made Marker would hold 0.
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 42);
    EXPECT_EQ(copy->tag(), "Carta");
    ASSERT_NE(copy->Find("face"), nullptr);
    EXPECT_EQ(copy->Find("face")->localPosition().y, 1);
}

// Every world value read after a change matches the chain of local placements worked out
// afresh, whatever moved: the node itself, a node above it, or the parent it hangs from.
TEST_F(SceneTest, WorldValuesFollowEveryMoveAboveOrOfTheNode) {
    OpenScreen("A", [](engine::Node& root) {
        auto& a = root.CreateChild("a");
        a.SetLocalPosition({10, 0, 1});
        auto& b = a.CreateChild("b");
        b.SetLocalPosition({2, 3, 0.5f});
        b.CreateChild("c").SetLocalPosition({1, 1, 0.25f});
        root.CreateChild("other").SetLocalPosition({-5, 7, 2});
    });
    // These references stay good through the whole test, because changing parents moves the nodes
    // themselves and does not copy them.
    engine::Node& a = *engine->FindNode("a");
    engine::Node& b = *engine->FindNode("a/b");
    engine::Node& c = *engine->FindNode("a/b/c");
    engine::Node& other = *engine->FindNode("other");
    // Rebuilds c's world values from local ones only, so a stored world value that missed a change
    // shows up as a difference. The step name tells which move caused it.
    const auto expectFresh = [&](const char* step) {
        engine::Affine2D m = c.LocalMatrix();
        float z = c.localPosition().z;
        for (const engine::Node* n = c.parent(); n; n = n->parent()) {
            // The parent's matrix goes on the left because a point is placed by its own node first
            // and by the outer nodes afterwards. Depth is no part of the 2D matrix, so z is simply
            // summed and ignores scale and rotation.
            m = n->LocalMatrix() * m;
            z += n->localPosition().z;
        }
        const engine::Affine2D got = c.WorldMatrix();
        EXPECT_NEAR(got.a, m.a, 1e-5) << step;
        EXPECT_NEAR(got.b, m.b, 1e-5) << step;
        EXPECT_NEAR(got.tx, m.tx, 1e-4) << step;
        EXPECT_NEAR(got.ty, m.ty, 1e-4) << step;
        EXPECT_NEAR(c.position().z, z, 1e-5) << step;
    };
    expectFresh("start");
    // The moves build on one another and their order matters: moving other affects c only while b
    // hangs from it, between the two changes of parent.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"grandparent moved", [&] { a.SetLocalPosition({4, -2, 3}); }},
        {"grandparent turned", [&] { a.Rotate(30); }},
        {"parent scaled", [&] { b.SetLocalScale({2, 0.5f, 1}); }},
        {"parent placed in the world", [&] { b.SetPosition({0, 0, 0}); }},
        {"node itself moved", [&] { c.SetLocalPosition({-1, 4, 0}); }},
        {"parent hung elsewhere, placement kept", [&] { b.SetParent(other, true); }},
        {"new parent moved", [&] { other.SetLocalPosition({8, 8, 0}); }},
        {"parent hung back, local values kept", [&] { b.SetParent(a, false); }},
    };
    for (const auto& [step, move] : moves) {
        move();
        expectFresh(step);
    }
    // The returned handle owns b while it is out of the tree, so b and c remain usable. With no
    // parent above b, the world position of c is its local position put through b's matrix alone.
    auto detached = a.DetachChild(b);
    EXPECT_NEAR(c.position().x, b.LocalMatrix().Apply({c.localPosition().x, c.localPosition().y}).x, 1e-4);
    a.AddChild(std::move(detached));
    expectFresh("taken out and put back");
}

// The rotation in degrees and the scale go to the collider's parent, and the point is in world
// units.
struct PointCase {
    float rotation;
    engine::Vec2 scale;
    engine::Vec2 point;
    bool hit;
};

class PointQueryTest : public EngineTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointQueryTest, HitsRotatedAndScaledCollidersWhereTheyAreDrawn) {
    const PointCase c = GetParam();
    OpenScreen("A", [&](engine::Node& root) {
        auto& board = root.CreateChild("board");
        board.SetLocalScale({c.scale.x, c.scale.y, 1});
        board.SetLocalRotation(c.rotation);
        // The collider sits on an unmoved child of the scaled and turned board, so a hit is right
        // only if the query takes the parent's placement into account.
        board.CreateChild("card").AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
    });
    auto* hit = engine::OverlapPoint(*engine->screens().currentRoot(), c.point);
    EXPECT_EQ(hit != nullptr, c.hit);
}

// The box reaches 0.5 from its centre. Scaled by 3 it reaches 1.5 along x, so 1.4 hits; turned by
// 90 degrees that reach lies along y instead. At 45 degrees the point (0.45, 0.45) faces a flat
// side at a distance of about 0.636, beyond 0.5, and misses although it would hit the unturned
// box.
INSTANTIATE_TEST_SUITE_P(Colliders, PointQueryTest,
                         ::testing::Values(PointCase{0, {1, 1}, {0.4f, 0.4f}, true},
                                           PointCase{0, {1, 1}, {0.6f, 0}, false},
                                           PointCase{0, {3, 1}, {1.4f, 0}, true},     // stretched along x
                                           PointCase{0, {3, 1}, {0, 0.6f}, false},
                                           PointCase{90, {3, 1}, {0, 1.4f}, true},    // stretched then turned
                                           PointCase{90, {3, 1}, {1.4f, 0}, false},
                                           PointCase{45, {1, 1}, {0.65f, 0}, true},   // diamond reaches 0.707
                                           PointCase{45, {1, 1}, {0.45f, 0.45f}, false}));

TEST_F(SceneTest, TopmostColliderIsTheOneDrawnLast) {
    OpenScreen("A", [](engine::Node& root) {
        root.CreateChild("under").AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
        root.CreateChild("over").AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
    });
    // Both boxes cover the origin, so only the drawing order can decide, and later siblings are
    // drawn over earlier ones.
    auto* hit = engine::OverlapPoint(*engine->screens().currentRoot(), {0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node().name(), "over");
}

TEST_F(SceneTest, CameraConvertsBetweenScreenAndWorld) {
    auto& cam = engine->camera();
    // The size is half the visible height in world units: 1920 pixels span 20 units, so the top
    // edge is at y = 10 and the right edge at x = 10 * 1080 / 1920 = 5.625.
    cam.orthographicSize = 10;
    const engine::Vec2 world = cam.ScreenToWorld({1080, 1920});
    EXPECT_NEAR(world.x, 10 * 1080.0f / 1920.0f, 1e-4);
    EXPECT_NEAR(world.y, 10, 1e-4);
    const engine::Vec2 back = cam.WorldToScreen(world);
    EXPECT_NEAR(back.x, 1080, 1e-3);
    EXPECT_NEAR(back.y, 1920, 1e-3);
    // The lower left quarter of the screen runs from the left edge to the centre, so its upper
    // side lies at world y = 0.
    const engine::Rect r = cam.ScreenRectToWorld({0, 0, 540, 960});
    EXPECT_NEAR(r.x, -5.625f, 1e-4);
    EXPECT_NEAR(r.y + r.h, 0, 1e-4);
}

}  // namespace
