/*
 * Turns the snapping scroller into a pager. PrepareEntries makes each active page as large as the
 * view and lines them up, TargetOnRelease picks the page a drag ends on, and RefreshDecorations
 * brings the buttons and dots in line with the current page after each move. The starting page is
 * applied on enabling and again at the end of the first frame.
 */
#include "engine/ui/page_view.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

PageView::PageView() {
    horizontal = true;
    vertical = false;
    inertia = false;
}

// Before the first-frame routine has finished, the page is only stored for it to use; afterwards
// the view jumps there at once. Negative pages become 0.
void PageView::SetStartingPage(int page) {
    startingPage_ = page < 0 ? 0 : page;
    if (started_) MoveTo(startingPage_, false);
}

// Although const, this rewrites the transforms of the content and its pages and adds a
// RectTransform where one is missing.
void PageView::PrepareEntries() const {
    Node* c = content();
    if (!c) return;
    const Rect view = ViewRect();
    auto* contentRt = c->GetComponent<RectTransform>();
    if (!contentRt) contentRt = &c->AddComponent<RectTransform>();
    int n = 0;
    for (std::size_t i = 0; i < c->childCount(); ++i) {
        Node* page = c->child(i);
        if (!page->activeSelf()) continue;
        auto* rt = page->GetComponent<RectTransform>();
        if (!rt) rt = &page->AddComponent<RectTransform>();
        // Only active pages are counted, so a hidden one leaves no empty slot and page numbers can
        // differ from child indices.
        const float k = static_cast<float>(n++);
        if (verticalAxis()) {
            // Page 0 on top, the others below it.
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta({0, view.h});
            rt->SetAnchoredPosition({0, -view.h * (k + 0.5f)});
        } else {
            rt->SetAnchors({0, 0}, {0, 1});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta({view.w, 0});
            // In a view 1080 wide, page 0 is centred at 540 and page 1 at 1620.
            rt->SetAnchoredPosition({view.w * (k + 0.5f), 0});
        }
    }
    if (verticalAxis()) {
        contentRt->SetAnchors({0, 1}, {1, 1});
        contentRt->SetPivot({0.5f, 1});
        contentRt->SetSizeDelta({0, view.h * static_cast<float>(n)});
    } else {
        // The content is anchored and pivoted at the edge where page 0 sits, so more pages
        // lengthen it away from that edge.
        contentRt->SetAnchors({0, 0}, {0, 1});
        contentRt->SetPivot({0, 0.5f});
        contentRt->SetSizeDelta({view.w * static_cast<float>(n), 0});
    }
}

// Until the first-frame routine has run, enabling goes to the starting page; later the view stays
// where it was.
void PageView::OnEnable() {
    if (!started_) MoveTo(startingPage_, false);
    RefreshDecorations();
}

void PageView::Start() { StartRoutine(ShowStartingPage()); }

Routine PageView::ShowStartingPage() {
    // Whoever sets the starting page in its own Start this frame comes first.
    co_await EndOfFrame();
    // A drag already under way is not interrupted by the jump.
    if (!dragging()) MoveTo(startingPage_, false);
    started_ = true;
}

// A fast swipe moves one page from where the drag began, however far the content has travelled; a
// slower release settles on the nearest page. From the first or last page the result can lie
// outside the range, as no limit is applied here.
int PageView::TargetOnRelease() {
    const float v = Along(releaseVelocity());
    const int from = dragStartIndex();
    if (std::abs(v) >= swipeSpeed) {
        // Content moving left (or up, for a vertical view) brings the next page in.
        const bool forward = verticalAxis() ? v > 0 : v < 0;
        return forward ? from + 1 : from - 1;
    }
    return NearestIndex();
}

void PageView::AfterMove(float dt) {
    // The base class moves first, so the decorations see the page that results.
    SnapScroll::AfterMove(dt);
    RefreshDecorations();
}

void PageView::SetIndicators(Node* indicators) {
    indicators_ = indicators;
    // No page has the index -2, so the refresh runs in full for the new indicators even though the
    // page is the same.
    shown_ = -2;
    RefreshDecorations();
}

void PageView::SetButtons(Button* previous, Button* next) {
    previous_ = previous;
    next_ = next;
    if (previous) previous->onClick.Add([this] { PreviousPage(); });
    if (next) next->onClick.Add([this] { NextPage(); });
    shown_ = -2;
    RefreshDecorations();
}

void PageView::RefreshDecorations() {
    const int page = currentPage();
    if (page == shown_) return;
    shown_ = page;
    const int n = pageCount();
    if (Button* b = previous_.get()) b->SetInteractable(page > 0);
    if (Button* b = next_.get()) b->SetInteractable(page < n - 1);
    Node* dots = indicators_.get();
    if (!dots) return;
    for (std::size_t i = 0; i < dots->childCount(); ++i) {
        Node* dot = dots->child(i);
        const bool on = static_cast<int>(i) == page;
        if (auto* toggle = dot->GetComponent<Toggle>()) {
            // Set without notifying, so that showing the page does not look like a tap on the dot.
            toggle->SetIsOnWithoutNotify(on);
        } else if (auto* image = dot->GetComponent<Image>()) {
            Color c = image->color();
            // Dots without a Toggle are faded rather than recoloured; their own RGB stays.
            c.a = on ? 1.0f : 0.35f;
            image->SetColor(c);
        }
    }
}

void PageView::ExposeState(nlohmann::json& state) const {
    SnapScroll::ExposeState(state);
    state["currentPage"] = currentPage();
    state["pageCount"] = pageCount();
}

}  // namespace engine
