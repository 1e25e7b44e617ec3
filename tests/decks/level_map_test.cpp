/*
 * Checks how the level map shows saved progress and how the scroll pager moves its list. The map
 * tests write progress records through Finish, open the screen and compare each button, the star
 * total and the starting page with those records. The pager tests build a small screen of their
 * own, place the list by hand or page it, and step frames to watch position and arrows.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/page_view.h"
#include "engine/ui/ui_build.h"
#include "tests/decks/selection_fixture.h"
#include "ui/scene_param.h"
#include "ui/toggle_button.h"

#include <map>

namespace {

using decks_test::SelectionTest;

class LevelMapTest : public SelectionTest {
protected:
    // The second value grows with the stars and stays above zero without any: 0 stars give 1, and
    // 3 stars give 301.
    void Finish(int nivel, int estrellas) {
        data::GlobalDataManager::Instance().FinNivel(nivel, 100 * estrellas + 1, estrellas, 10);
    }
    decks::LevelMenu* Menu() const { return One<decks::LevelMenu>(); }
    engine::PageView* Pages() const { return One<engine::PageView>(); }
};

TEST_F(LevelMapTest, StatesStarsStartingPageAndTotalFollowTheProgressRecord) {
    // The expected pages fit 16 levels a page and follow the last completed level, not the next
    // one: 16 gives (16 - 1) / 16 = 0, 17 gives 1 and 80 gives 79 / 16 = 4. Totals count two stars
    // a level out of 80 * 3 = 240, so 17 levels give 34.
    const struct {
        const char* name;
        int ultimo;        // records for levels 1..ultimo
        int pagina;
        const char* total;
    } cases[] = {
        {"no records", 0, 0, "0/240"},
        {"up to 15", 15, 0, "30/240"},
        {"up to 16", 16, 0, "32/240"},
        {"up to 17", 17, 1, "34/240"},
        {"up to 80", 80, 4, "160/240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clean record, or levels finished in an earlier case would still count.
        data::GlobalDataManager::Instance().DeleteDatos();
        for (int n = 1; n <= c.ultimo; ++n) Finish(n, 2);
        Open(ui::screen::kNiveles);
        // The view shows the starting page from its first frame on, without a glide.
        const float x = Pages()->content()->position().x;
        RunFrames(5);
        EXPECT_FLOAT_EQ(Pages()->content()->position().x, x);
        ASSERT_EQ(All<decks::BotonNivel>().size(), 80u);
        EXPECT_EQ(Menu()->paginaInicial(), c.pagina);
        EXPECT_EQ(Pages()->currentPage(), c.pagina);
        EXPECT_EQ(Menu()->TotEstrellas->text(), c.total);
        for (const auto* b : All<decks::BotonNivel>()) {
            const int n = b->Nivel;
            if (n <= c.ultimo) {
                EXPECT_TRUE(b->Touchable()) << n;
                EXPECT_FALSE(b->imgOff->activeSelf()) << n;
                EXPECT_EQ(b->EstrellasEncendidas(), 2) << n;
            } else if (n == c.ultimo + 1) {
                EXPECT_TRUE(b->Touchable()) << n;
                EXPECT_FALSE(b->imgOff->activeSelf()) << n;
                EXPECT_EQ(b->EstrellasEncendidas(), 0) << n;
            } else {
                EXPECT_FALSE(b->Touchable()) << n;
                EXPECT_TRUE(b->imgOff->activeSelf()) << n;
                EXPECT_EQ(b->EstrellasEncendidas(), 0) << n;
            }
        }
    }
}

TEST_F(LevelMapTest, ZeroStarsStillCompleteALevelAndQuickGameRecordsNeverOpenOne) {
    Finish(1, 3);
    // A record with no stars still counts as completed, which is what opens level 3 below.
    Finish(2, 0);
    Finish(10003, 3);  // a quick game on board 3
    Finish(20001, 1);
    Open(ui::screen::kNiveles);
    EXPECT_EQ(Level(1)->EstrellasEncendidas(), 3);
    EXPECT_TRUE(Level(2)->Touchable());
    EXPECT_EQ(Level(2)->EstrellasEncendidas(), 0);
    EXPECT_FALSE(Level(2)->imgOff->activeSelf());
    EXPECT_TRUE(Level(3)->Touchable());  // next
    EXPECT_FALSE(Level(4)->Touchable());
    // The 3 stars of level 1 are all that count. Level 2 adds none, and the records numbered 10003
    // and 20001 stay out of the total.
    EXPECT_EQ(Menu()->TotEstrellas->text(), "3/240");

    // Stars are only ever lit: a level's button shows exactly its stars.
    for (int s = 0; s <= 3; ++s) {
        SCOPED_TRACE(s);
        data::GlobalDataManager::Instance().DeleteDatos();
        Finish(1, s);
        Open(ui::screen::kNiveles);
        EXPECT_EQ(Level(1)->Estrella1->Valor(), s >= 1);
        EXPECT_EQ(Level(1)->Estrella2->Valor(), s >= 2);
        EXPECT_EQ(Level(1)->Estrella3->Valor(), s >= 3);
    }
}

TEST_F(LevelMapTest, AnOpenLevelStartsTheSoloGameOnItAndALockedOneDoesNothing) {
    Finish(1, 1);
    // This entry must be gone from the exact comparison at the end: the solo game gets just its
    // type and level.
    ui::SceneParam::setParam("tema", "c_frutas");
    Open(ui::screen::kNiveles);
    // With level 1 completed, 2 is open and 3 is locked, so this click must leave the screen as it
    // is.
    Level(3)->_boton->Click();
    engine->Frame();
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kNiveles);

    engine->audio().ClearPlayed();
    Level(2)->_boton->Click();
    EXPECT_EQ(engine->audio().played().size(), 1u);  // the beep at once, no wait
    engine->Frame();
    EXPECT_EQ(engine->screens().currentName(), ui::screen::kProgresivo);
    auto params = ui::SceneParam::getSceneParameters();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(*params, (ui::SceneParam::Map{{"t_juego", "normal"}, {"nivel", "2"}}));
}

TEST_F(LevelMapTest, OpeningTheMapSendsItsScreenView) {
    Open(ui::screen::kNiveles);
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "screen_view");
    EXPECT_EQ(events.back()["params"],
              (nlohmann::json{{"screen_name", "Menu_Niveles"}, {"screen_class", "LevelMenu"}}));
}

// The pager on a list inside a 1000-unit-high parent (edges at -500 and 500).
class ScrollPagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenScreen("Pager", [this](engine::Node& root) {
            engine::Node& canvas = engine::ui::AddCanvas(root);
            engine::Node& parent = engine::ui::Element(canvas, "Vista", {0.5f, 0.5f}, {0, 0}, {800, 1000});
            list = &parent.CreateChild("Lista");
            pager = &list->AddComponent<decks::ScrollPager>();
            pager->UpArrow = &canvas.CreateChild("Arriba");
            pager->DownArrow = &canvas.CreateChild("Abajo");
        });
        RunFrames(1);
    }
    // Places the list directly, then runs one frame so that the pager can update its arrows for
    // the new position.
    void MoveTo(float y) {
        list->SetLocalPosition({0, y, 0});
        RunFrames(1);
    }
    engine::Node* list = nullptr;
    decks::ScrollPager* pager = nullptr;
};

TEST_F(ScrollPagerTest, PagesNeverAimBeyondTheLimitsAndTheArrowsShowTheRoomLeft) {
    // The limits lie 20 units beyond the parent's edges: -500 - 20 and 500 + 20.
    EXPECT_FLOAT_EQ(pager->minY, -520);
    EXPECT_FLOAT_EQ(pager->maxY, 520);

    const struct {
        float at;
        bool up, down;
    } arrows[] = {{0, true, true}, {-469, true, true}, {-470, false, true}, {470, true, false}, {469, true, true}};
    // An arrow hides once 50 units or fewer remain to its limit. From -470 to -520 is exactly 50,
    // so the up arrow is off, while from -469 it is 51 and the arrow stays.
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.at);
        MoveTo(a.at);
        EXPECT_EQ(pager->UpArrow->activeSelf(), a.up);
        EXPECT_EQ(pager->DownArrow->activeSelf(), a.down);
    }

    // A page is 400 units. Up from -300 would reach -700 and is held at -520.
    MoveTo(-300);
    pager->PageUp();
    EXPECT_FLOAT_EQ(pager->PosOrigen, -300);
    EXPECT_FLOAT_EQ(pager->PosObjetivo, -520);
    // No frame has run since PageUp, so the list is still at -300 and the new target is -300 + 400
    // = 100. The second call replaces the first target instead of adding to it.
    pager->PageDown();
    EXPECT_FLOAT_EQ(pager->PosObjetivo, 100);
    MoveTo(300);
    pager->PageDown();
    // Any start from 120 upwards ends here, since 120 + 400 is already 520.
    EXPECT_FLOAT_EQ(pager->PosObjetivo, 520);
}

TEST_F(ScrollPagerTest, AMoveRunsAtSixHundredUnitsASecondAndSnapsWithinTwenty) {
    MoveTo(0);
    pager->PageDown();
    RunSeconds(0.5);  // 300 units of the way
    EXPECT_NEAR(list->localPosition().y, 300, 21);
    EXPECT_TRUE(pager->mover);
    // 0.8 seconds in total would cover 480 units, more than the 400 of a page. The list has to
    // stop exactly on its target and clear mover, not run past it.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(list->localPosition().y, 400);
    EXPECT_FALSE(pager->mover);

    engine->SetTimeScale(0);  // scaled time: a paused game's pager stands still
    // The request is accepted while time stands still, but the position must not change.
    pager->PageUp();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(list->localPosition().y, 400);
    engine->SetTimeScale(1);
}

}  // namespace
