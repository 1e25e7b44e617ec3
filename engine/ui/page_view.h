#pragma once
#include "engine/core/routine.h"
#include "engine/ui/snap_scroll.h"

namespace engine {

class Button;

/// Shows the children of its content as pages the size of the viewport, one at a time, side
/// by side (horizontally unless `vertical` is chosen instead). After a drag it snaps to the
/// nearest page; a swipe faster than `swipeSpeed` goes to the next or previous page. The
/// starting page (counted from 0) is shown without animation when the view starts; set it
/// before the end of the view's first frame (in a builder, Awake, OnEnable or Start). Page
/// indicators and previous/next buttons are optional. `onSelectionChanged` reports the page.
class PageView : public SnapScroll {
public:
    PageView();

    float swipeSpeed = 500;  ///< viewport units per second

    int startingPage() const { return startingPage_; }
    void SetStartingPage(int page);
    int currentPage() const { return selectedIndex(); }
    int pageCount() const { return entryCount(); }
    void GoToPage(int page, bool animate = true) { MoveTo(page, animate); }
    void NextPage() { GoToPage(currentPage() + 1); }
    void PreviousPage() { GoToPage(currentPage() - 1); }

    /// A node whose children stand for the pages: the current one is switched on (a Toggle)
    /// or shown opaque (an Image), the others dimmed.
    void SetIndicators(Node* indicators);
    void SetButtons(Button* previous, Button* next);

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void AfterMove(float dt) override;
    int TargetOnRelease() override;
    void PrepareEntries() const override;

private:
    Routine ShowStartingPage();
    void RefreshDecorations();

    int startingPage_ = 0;
    bool started_ = false;
    Ref<Node> indicators_;
    Ref<Button> previous_, next_;
    int shown_ = -2;
};

}  // namespace engine
