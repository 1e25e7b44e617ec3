// The game's UI kit: layouts that re-flow, buttons that beep, modal panels, badges, events
// that end with either side, and parts a controller requires.
#include "data/global_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "shell/sound_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/badge.h"
#include "ui/build.h"
#include "ui/button_sound.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/style.h"
#include "ui/subscriptions.h"

#include <nlohmann/json.hpp>

namespace {

using engine::Node;
using engine::Vec2;

// Opens small canvases and reads back positions and played clips. Buttons get their sound through
// a hook that holds beyond a single canvas, so it is set and removed around each test.
class KitTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Passes a function, not a pointer, so the manager is looked up when the hook is called.
        ui::SetButtonSound([]() -> ui::ButtonSound* { return &shell::SoundManager::Instance(); });
    }
    void TearDown() override {
        // Unhooked before the base tears down, the reverse of SetUp.
        ui::SetButtonSound(nullptr);
        UiTest::TearDown();
    }
    // In the layouts below these give a box's centre: y falls from the column's top edge, so a
    // first box 100 tall reads -50, and x grows from the row's left edge.
    static float Y(Node& n) { return n.GetComponent<engine::RectTransform>()->anchoredPosition().y; }
    static float X(Node& n) { return n.GetComponent<engine::RectTransform>()->anchoredPosition().x; }
    // Counts the button clips in the list of played sounds, so a test that wants only its own
    // beeps calls ClearPlayed first.
    int Beeps() const {
        int n = 0;
        for (const auto& p : engine->audio().played()) n += p.clip == "Sounds/BotonBeep";
        return n;
    }
};

TEST_F(KitTest, HidingAChildReflowsItsColumnAndRow) {
    Node *a = nullptr, *b = nullptr, *c = nullptr, *row = nullptr, *r1 = nullptr, *r3 = nullptr;
    OpenCanvas([&](Node& canvas) {
        Node& column = ui::Column(canvas, "Columna", {600, 900}, ui::Flow().Gap(10).Align(engine::LayoutAlign::Start));
        a = &ui::Box(column, "A", {100, 100});
        b = &ui::Box(column, "B", {100, 200});
        c = &ui::Box(column, "C", {100, 100});
        // Starts 100 wide, but Fit sizes the row to its content: 3 * 100 + 2 * 20 = 340.
        row = &ui::Row(canvas, "Fila", {100, 100}, ui::Flow().Gap(20).Fit());
        r1 = &ui::Box(*row, "R1", {100, 100});
        ui::Box(*row, "R2", {100, 100});
        r3 = &ui::Box(*row, "R3", {100, 100});
    });
    EXPECT_FLOAT_EQ(Y(*a), -50);
    EXPECT_FLOAT_EQ(Y(*c), -(100 + 10 + 200 + 10 + 50));
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->size().x, 340);
    b->SetActive(false);
    r3->SetActive(false);
    // The layouts are read again only after a frame has run.
    RunFrames(1);
    // Hiding B takes away its 200 and one gap of 10, so C moves from -370 to -160. The row
    // likewise loses 100 + 20.
    EXPECT_FLOAT_EQ(Y(*c), -(100 + 10 + 50));
    // A fitted row shrinks about its centre: what is left stays centred.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->size().x, 220);
    // Measured from the row's own left edge, so it stays at half the box's width although the row
    // itself shrank.
    EXPECT_FLOAT_EQ(X(*r1), 50);
}

// The default centres the boxes: they take 100 + 20 + 100 = 220, which leaves 190 on each side and
// puts the centres at 240 and 360. Spread pushes them to the two ends. Expand shares out the width
// left after the gap, (600 - 20) / 2 = 290 each, with centres at 145 and 290 + 20 + 145 = 455.
TEST_F(KitTest, RowsAlignSpreadAndShare) {
    // x0 and x1 are the expected centres of the two boxes, w the first one's width after layout.
    struct Case {
        ui::Flow flow;
        float x0, x1, w;
    };
    // A row 600 wide holding two boxes 100 wide, gap 20.
    const Case cases[] = {
        {ui::Flow().Gap(20).Align(engine::LayoutAlign::Start), 50, 170, 100},
        {ui::Flow().Gap(20), 240, 360, 100},
        {ui::Flow().Gap(20).Align(engine::LayoutAlign::End), 430, 550, 100},
        {ui::Flow().Gap(20).Align(engine::LayoutAlign::Spread), 50, 550, 100},
        {ui::Flow().Gap(20).Expand(), 145, 455, 290},
    };
    for (const Case& c : cases) {
        Node *first = nullptr, *second = nullptr;
        OpenCanvas([&](Node& canvas) {
            Node& row = ui::Row(canvas, "Fila", {600, 100}, c.flow);
            first = &ui::Box(row, "A", {100, 100});
            second = &ui::Box(row, "B", {100, 100});
        });
        EXPECT_FLOAT_EQ(X(*first), c.x0);
        EXPECT_FLOAT_EQ(X(*second), c.x1);
        EXPECT_FLOAT_EQ(first->GetComponent<engine::RectTransform>()->size().x, c.w);
    }
}

// Taps the centre of a 1080 x 1920 canvas, where each test puts its button.
TEST_F(KitTest, ButtonsBeepAsTheirSoundSays) {
    auto& data = data::GlobalDataManager::Instance();
    const float beep = shell::SoundManager::Instance().ButtonSoundLength();
    // With a very short beep, a click that waits could not be told from one that acts at once.
    ASSERT_GT(beep, 0.1f);
    // beeps is the count for one accepted tap. actsAtOnce tells whether the click is raised during
    // the tap or after the beep.
    struct Case {
        ui::Sound sound;
        bool effects;
        int beeps;
        bool actsAtOnce;
    };
    // In the last case the effects are off, so there is no beep to wait for and a Delayed button
    // acts at once.
    for (const Case c : {Case{ui::Sound::Now, true, 1, true}, Case{ui::Sound::Silent, true, 0, true},
                         Case{ui::Sound::Delayed, true, 1, false}, Case{ui::Sound::Delayed, false, 0, true}}) {
        // The last digit is the effects flag, the digits before it the sound.
        SCOPED_TRACE(static_cast<int>(c.sound) * 10 + c.effects);
        data.SetGameSound(c.effects);
        int clicks = 0;
        OpenCanvas([&](Node& canvas) {
            ui::GameButton& b = ui::TextButton(canvas, "Boton", "Pausa.Continuar", {600, 150}, ui::Look::Main, c.sound);
            b.onClick.Add([&clicks] { ++clicks; });
        });
        // Drops whatever was played before the taps.
        engine->audio().ClearPlayed();
        Tap({540, 960});
        Tap({540, 960});  // a second tap while the first waits is ignored
        // A button that acts at once accepts both taps and beeps for each; one that waits accepts
        // only the first.
        EXPECT_EQ(Beeps(), c.beeps * (c.actsAtOnce ? 2 : 1));
        EXPECT_EQ(clicks, c.actsAtOnce ? 2 : 0);
        RunSeconds(beep + 0.1);
        // Once the beep is over the waiting click arrives, one and not two, while the buttons that
        // acted at once gain nothing more.
        EXPECT_EQ(clicks, c.actsAtOnce ? 2 : 1);
    }
}

TEST_F(KitTest, AModalPanelTakesTouchesButTheOnesLetThrough) {
    int under = 0, through = 0, closed = 0;
    ui::ModalPanel* modal = nullptr;
    OpenCanvas([&](Node& canvas) {
        ui::IconButton(canvas, "Debajo", ui::style().art.home, 150).onClick.Add([&] { ++under; });
        ui::GameButton& open = ui::IconButton(ui::Pinned(canvas, "Esquina", {0, 0}, {150, 150}, {0, 0}), "Abrir",
                                              ui::style().art.pause, 150);
        open.onClick.Add([&] { ++through; });
        modal = &ui::Modal(canvas, "Panel", "Pausa.Titulo", 800, true);
        // Exempts this one button, built outside the panel, from the panel's hold on touches.
        modal->LetThrough(open.node());
        modal->onClose.Add([&] { ++closed; });
        ui::TextButton(modal->box(), "Boton", "Pausa.Continuar", {600, 150});
    });
    modal->Show();
    RunFrames(10);
    Tap({75, 75});  // the button let through, at the lower-left corner
    EXPECT_EQ(through, 1);
    Tap({30, 1900});  // the veil
    EXPECT_EQ(under, 0);
    // The box grew around its title and button; its close button sits in its top-right corner.
    Node& box = modal->box();
    EXPECT_GT(box.GetComponent<engine::RectTransform>()->size().y, 110 + 150);
    // The box's size depends on its content, so the close button's place is read from the laid-out
    // screen and its centre worked out from there.
    const auto rect = box.Find("BotonCerrar")->WorldRect();
    ASSERT_TRUE(rect);
    Tap({rect->x + rect->w / 2, rect->y + rect->h / 2});
    EXPECT_EQ(closed, 1);
    nlohmann::json state;
    modal->ExposeState(state);
    // The close button only raises onClose. Hiding is up to the listener, and this one just
    // counts, so the panel is still shown.
    EXPECT_EQ(state["shown"], true);
}

TEST_F(KitTest, ABadgeShowsItsNumberAndHidesAtZero) {
    ui::Badge* badge = nullptr;
    OpenCanvas([&](Node& canvas) { badge = &ui::AddBadge(ui::Box(canvas, "Boton", {150, 150})); });
    // The child with the number is what hides; the badge's own node stays, so it can still be
    // given a value.
    EXPECT_FALSE(badge->node().Find("Numero")->activeSelf());
    badge->SetValor(3);
    EXPECT_TRUE(badge->node().Find("Numero")->activeSelf());
    EXPECT_EQ(badge->node().Find("Numero")->GetComponent<engine::Label>()->text(), "3");
    nlohmann::json state;
    badge->ExposeState(state);
    EXPECT_EQ(state["valor"], 3);
}

// A listener and a source, each a component that can be destroyed first.
class Fuente : public engine::Component {
public:
    engine::Event<int> onAlgo;
};
class Oyente : public engine::Component {
public:
    ui::Subscriptions subs;
    int got = 0;
};

// Destroys the listener first, then on a fresh canvas the source. Either way the one that remains
// must be usable without touching the one that is gone.
TEST_F(KitTest, SubscriptionsEndWithEitherSide) {
    for (const bool listenerGoesFirst : {true, false}) {
        Fuente* fuente = nullptr;
        Oyente* oyente = nullptr;
        OpenCanvas([&](Node& canvas) {
            fuente = &canvas.CreateChild("Fuente").AddComponent<Fuente>();
            oyente = &canvas.CreateChild("Oyente").AddComponent<Oyente>();
        });
        // The lambda holds a bare pointer to the listener, so it must not be called once the
        // listener is destroyed. Ending the subscription with the listener is what ensures that.
        oyente->subs.Add(*fuente, fuente->onAlgo, [o = oyente](int v) { o->got += v; });
        fuente->onAlgo.Raise(2);
        EXPECT_EQ(oyente->got, 2);
        if (listenerGoesFirst) {
            oyente->node().Destroy();
            RunFrames(1);
            EXPECT_EQ(fuente->onAlgo.ListenerCount(), 0u);
            fuente->onAlgo.Raise(1);  // would touch the dead listener
        } else {
            fuente->node().Destroy();
            RunFrames(1);  // the listener outlives the event; its end is quiet
            // Clearing has to cope with a subscription whose event no longer exists.
            oyente->subs.Clear();
            EXPECT_EQ(oyente->subs.size(), 0u);
        }
    }
}

TEST_F(KitTest, AMissingPartIsAnErrorNamingIt) {
    Node* root = nullptr;
    // Paths start at MainCanvas, so the search begins at the canvas's parent.
    OpenCanvas([&](Node& canvas) { ui::Box(canvas, "Panel", {10, 10}); root = canvas.parent(); });
    engine::LogCapture log;
    EXPECT_NO_THROW(ui::Require<engine::RectTransform>(*root, "MainCanvas/Panel"));
    // Caught by hand because the message matters: the node exists but lacks the component, and the
    // error must give both the path and the type. ADD_FAILURE covers the case where nothing is
    // thrown.
    try {
        ui::Require<ui::ModalPanel>(*root, "MainCanvas/Panel");
        ADD_FAILURE() << "no error";
    } catch (const ui::MissingPart& e) {
        EXPECT_NE(std::string(e.what()).find("MainCanvas/Panel (ModalPanel)"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ui::RequireNode(*root, "MainCanvas/Otro"), ui::MissingPart);
    EXPECT_TRUE(log.Contains("missing part MainCanvas/Otro"));
}

}  // namespace
