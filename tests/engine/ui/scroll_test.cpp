/*
 * Moves scroll views, snapping lists and page views by direct calls and by simulated drags, and
 * checks where the content comes to rest. The three build functions share one shape: a masked view
 * carries the scrolling component, and a content node below it is handed over with SetContent.
 * Drag sends one step a frame, so the step count sets the speed, and the same distance in fewer
 * steps becomes a flick. y grows upwards, so a vertical list scrolls towards its end when its
 * content rises.
 */
#include "engine/core/backend.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/snap_scroll.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/ui/ui_fixture.h"

#include <SDL.h>

#include <cmath>

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

class ScrollTest : public testing_support::UiTest {};

// A 1080 × 1000 view at the bottom of the screen over a 3000 tall list.
struct List {
    engine::ScrollRect* scroll = nullptr;
    Node* content = nullptr;
};

List BuildList(Node& canvas) {
    List list;
    Node& view = ui::Element(canvas, "Vista", {0, 0}, {0, 0}, {1080, 1000});
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::RectMask>();
    list.scroll = &view.AddComponent<engine::ScrollRect>();
    list.content = &ui::Element(view, "Contenido", {0, 1}, {0, 0}, {1080, 3000});
    list.scroll->SetContent(list.content);
    return list;
}

TEST_F(ScrollTest, NormalizedPositionCanBeReadAndSet) {
    List list;
    OpenCanvas([&](Node& canvas) { list = BuildList(canvas); });
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);  // the top is shown
    // The content is 2000 taller than the view. At 1 its bottom is at y = -2000, at 0.5 at -1000
    // and at 0 at the view's own bottom.
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->WorldRect()->y, 0, 0.01);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0, 1e-4);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->WorldRect()->y, -1000, 0.01);
    RunFrames(5);  // inside its bounds it stays put
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.5, 1e-4);
}

TEST_F(ScrollTest, DragMovesTheContentAndTheEdgePullsItBack) {
    List list;
    OpenCanvas([&](Node& canvas) { list = BuildList(canvas); });
    std::vector<Vec2> reported;
    list.scroll->onValueChanged.Add([&](Vec2 n) { reported.push_back(n); });
    const float top = list.content->position().y;
    // 10 pixels a frame for 40 frames. The finger moves up, so the list goes towards its end and
    // has 2000 pixels of room.
    Drag({500, 300}, {500, 700}, 40, /*release=*/false);
    EXPECT_NEAR(list.content->position().y - top, 400, 0.5);
    RunFrames(15);  // held still before letting go: no throw
    engine->input().PushTouchUp(0, {500, 700});
    RunSeconds(2);
    EXPECT_NEAR(list.content->position().y - top, 400, 5);
    EXPECT_FALSE(reported.empty());

    // Pulled down past the top, it follows less than the finger and springs back.
    list.scroll->SetVerticalNormalizedPosition(1);
    Drag({500, 700}, {500, 400}, 30, /*release=*/false);
    const float stretched = list.content->position().y - top;
    EXPECT_LT(stretched, -1);
    EXPECT_GT(stretched, -300);
    engine->input().PushTouchUp(0, {500, 400});
    RunSeconds(1.5);
    EXPECT_NEAR(list.content->position().y, top, 1);
}

TEST_F(ScrollTest, AFlickKeepsTheListMovingAfterRelease) {
    List list;
    OpenCanvas([&](Node& canvas) { list = BuildList(canvas); });
    const float top = list.content->position().y;
    // 100 pixels a frame, and the release follows at once, so the list is let go at speed.
    Drag({500, 200}, {500, 600}, 4);
    const float atRelease = list.content->position().y - top;
    RunSeconds(1);
    EXPECT_GT(list.content->position().y - top, atRelease + 100);
}

// A year list as on the age screen: 20 entries of 90 in a 360 tall view, centred on screen.
struct Years {
    engine::SnapList* list = nullptr;
    Node* view = nullptr;
    Node* content = nullptr;
};

Years BuildYears(Node& canvas) {
    Years y;
    y.view = &ui::Element(canvas, "Anios", {0.5f, 0.5f}, {0, 0}, {420, 360});
    y.view->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    y.view->AddComponent<engine::Image>();
    y.view->AddComponent<engine::RectMask>();
    y.list = &y.view->AddComponent<engine::SnapList>();
    y.content = &ui::Element(*y.view, "Contenido", {0.5f, 1}, {0, 0}, {420, 100});
    auto& layout = y.content->AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical);
    layout.cellSize = {0, 90};
    // Replaces the height of 100 given above with that of the 20 rows.
    layout.fitContent = true;
    for (int i = 0; i < 20; ++i) {
        Node& e = y.content->CreateChild("Anio" + std::to_string(2000 + i));
        e.AddComponent<engine::RectTransform>().SetSize({420, 90});
        e.AddComponent<engine::Label>(std::to_string(2000 + i), 40);
    }
    y.list->SetContent(y.content);
    return y;
}

// Zero when the entry is centred in the view, positive when it is above the centre.
float CentreOffset(const Years& y, int index) {
    return y.content->child(static_cast<std::size_t>(index))->WorldRect()->Center().y - y.view->WorldRect()->Center().y;
}

TEST_F(ScrollTest, SnappingListMovesToAnEntryAndSettlesOnTheNearestAfterADrag) {
    Years y;
    OpenCanvas([&](Node& canvas) { y = BuildYears(canvas); });
    std::vector<int> selected;
    y.list->onSelectionChanged.Add([&](int i) { selected.push_back(i); });
    // Takes effect without a frame, so index and position are checked at once.
    y.list->MoveTo(5);
    EXPECT_EQ(y.list->selectedIndex(), 5);
    EXPECT_NEAR(CentreOffset(y, 5), 0, 0.01);

    // Up by 130 (nearly one and a half entries), slowly, then let go: it glides to entry 6.
    Drag({540, 960}, {540, 960 + 130}, 30);
    RunSeconds(1.5);
    // 5 + 130 / 90 = 6.44, so entry 6 is nearest. Content moving up brings higher entries to the
    // centre.
    EXPECT_EQ(y.list->selectedIndex(), 6);
    EXPECT_NEAR(CentreOffset(y, 6), 0, 0.5);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), 6);

    // Thrown far down it comes to rest on an entry, within the list.
    Drag({540, 960}, {540, 300}, 3);
    // 220 pixels a frame, 660 in all, while only 6 × 90 = 540 pixels lie between entry 6 and the
    // first. Which entry it rests on is left open; the checks ask that it is not negative and is
    // centred.
    RunSeconds(3);
    const int rest = y.list->selectedIndex();
    EXPECT_GE(rest, 0);
    EXPECT_NEAR(CentreOffset(y, rest), 0, 0.5);
}

TEST_F(ScrollTest, SnappingListCannotBeLeftPastItsFirstOrLastEntry) {
    Years y;
    OpenCanvas([&](Node& canvas) { y = BuildYears(canvas); });
    y.list->MoveTo(0);
    Drag({540, 960}, {540, 600}, 20);  // pull the first entry down, away from the centre
    RunSeconds(2);
    EXPECT_EQ(y.list->selectedIndex(), 0);
    EXPECT_NEAR(CentreOffset(y, 0), 0, 0.5);
    // There are 20 entries, so 99 is clamped to the last index, 19.
    y.list->MoveTo(99);
    EXPECT_EQ(y.list->selectedIndex(), 19);
}

// Five pages, each a full-view picture of its own colour.
const Color kPageColours[5] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};

engine::PageView& BuildPages(Node& canvas, int startingPage) {
    Node& view = ui::Element(canvas, "Paginas", {0, 0}, {90, 500}, {900, 700});
    view.AddComponent<engine::RectMask>();
    auto& pages = view.AddComponent<engine::PageView>();
    Node& content = ui::Element(view, "Contenido", {0, 0.5f}, {0, 0}, {900, 700});
    // The pages get no position here. The tests rely on the page view to place them side by side,
    // one view width of 900 apart.
    for (int i = 0; i < 5; ++i) {
        Node& page = content.CreateChild("Pagina" + std::to_string(i));
        page.AddComponent<engine::Image>(nullptr, kPageColours[i]);
    }
    pages.SetContent(&content);
    pages.SetStartingPage(startingPage);
    return pages;
}

TEST_F(ScrollTest, PageViewStartedOnPageThreeShowsItWithoutAnimation) {
    engine::PageView* pages = nullptr;
    OpenCanvas([&](Node& canvas) { pages = &BuildPages(canvas, 3); });
    Node* content = pages->content();
    // The first picture already shows page 3, and nothing moves afterwards.
    auto& headless = dynamic_cast<engine::HeadlessBackend&>(engine->backend());
    SDL_Surface* picture = headless.DrawNow(*engine);
    // Yellow is entry 3 of kPageColours, so the picture shows page 3 and not a page on the way
    // there.
    EXPECT_TRUE(testing_support::Near(testing_support::PixelAt(picture, 540, 850), {255, 255, 0, 255}));
    const float x = content->position().x;
    EXPECT_NEAR(x, 90 - 3 * 900, 0.01);
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        // Compared as floats without a wide tolerance, so even a small glide in one frame fails.
        EXPECT_FLOAT_EQ(content->position().x, x) << "frame " << i;
    }
    EXPECT_EQ(pages->currentPage(), 3);
    EXPECT_EQ(pages->pageCount(), 5);
}

// Asks for page 4 from its own Start, when the page view has already been given page 0. pages is
// dereferenced there, so it must be assigned before Start runs.
class StartingPageFromStart : public engine::Component {
public:
    engine::PageView* pages = nullptr;

protected:
    void Start() override { pages->SetStartingPage(4); }
};

TEST_F(ScrollTest, AStartingPageSetInAnotherComponentsStartStillTakesEffectAtOnce) {
    engine::PageView* pages = nullptr;
    OpenCanvas([&](Node& canvas) {
        pages = &BuildPages(canvas, 0);
        canvas.CreateChild("Controlador").AddComponent<StartingPageFromStart>().pages = pages;
    });
    RunFrames(1);
    EXPECT_EQ(pages->currentPage(), 4);
    const float x = pages->content()->position().x;
    EXPECT_NEAR(x, 90 - 4 * 900, 0.01);
    RunFrames(5);
    EXPECT_FLOAT_EQ(pages->content()->position().x, x);
}

TEST_F(ScrollTest, PageViewSnapsBackAfterAShortDragAndTurnsAfterASwipe) {
    engine::PageView* pages = nullptr;
    OpenCanvas([&](Node& canvas) { pages = &BuildPages(canvas, 1); });
    std::vector<int> shown;
    pages->onSelectionChanged.Add([&](int p) { shown.push_back(p); });
    // 140 of 900 pixels at 3.5 a frame is neither far nor fast enough to turn the page.
    Drag({540, 850}, {400, 850}, 40);  // a slow, short drag
    RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_NEAR(pages->content()->position().x, 90 - 900, 0.5);

    // 200 pixels is also well under half a page; the speed of about 67 a frame is what turns it.
    Drag({700, 850}, {500, 850}, 3);  // a quick swipe to the left
    RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_NEAR(pages->content()->position().x, 90 - 2 * 900, 0.5);

    // Two thirds of a page at 10 pixels a frame: here the distance turns it.
    Drag({300, 850}, {900, 850}, 60);  // slowly, most of a page to the right
    RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 1);
    // The snap back to page 1 changed nothing and so reported nothing.
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));

    pages->GoToPage(0, /*animate=*/false);
    // There is no page before 0, so this leaves the view where it is.
    pages->PreviousPage();
    RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

}  // namespace
