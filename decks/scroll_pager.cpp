/*
 * Moves the list by changing its node's local y. `Start` derives the limits from the parent's
 * rectangle; `PageUp` and `PageDown` only set a target and raise `mover`, and `Update` then walks
 * towards it frame by frame.
 */
#include "decks/scroll_pager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace decks {

void ScrollPager::Start() {
    for (auto [arrow, up] : {std::pair{UpArrow.get(), true}, std::pair{DownArrow.get(), false}}) {
        if (!arrow) continue;
        if (auto* boton = arrow->GetComponent<engine::Button>())
            subs_.Add(*boton, boton->onClick, [this, up = up] { up ? PageUp() : PageDown(); });
    }
    const engine::Node* parent = node().parent();
    const engine::RectTransform* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        engine::Log::Error("ScrollPager on '" + node().Path() + "': its parent has no rectangle; it stays still");
        return;
    }
    const engine::Rect r = rect->rect();
    // A parent rectangle with y -300 and height 600 gives limits of -320 and 320.
    minY = r.y - kMargen;
    maxY = r.y + r.h + kMargen;
}

float ScrollPager::Posicion() const { return node().localPosition().y; }

void ScrollPager::SetPosicion(float y) {
    engine::Vec3 p = node().localPosition();
    p.y = y;
    node().SetLocalPosition(p);
}

void ScrollPager::Update() {
    const float y = Posicion();
    if (engine::Node* up = UpArrow.get()) up->SetActive(y - kMargenFlecha > minY);
    if (engine::Node* down = DownArrow.get()) down->SetActive(y + kMargenFlecha < maxY);
    if (!mover) return;
    // Within 20 units the list jumps onto the target, which ends the move.
    if (std::abs(y - PosObjetivo) <= kMargen) {
        SetPosicion(PosObjetivo);
        mover = false;
        return;
    }
    const float paso = kVelocidad * engine().time().deltaTime;
    // A 0.1 s frame steps 60 units; the clamp keeps a long frame from passing the target.
    SetPosicion(y < PosObjetivo ? std::min(y + paso, PosObjetivo) : std::max(y - paso, PosObjetivo));
}

void ScrollPager::PageUp() {
    PosOrigen = Posicion();
    // From 0 with `minY` at -320, a full page would reach -400, so the target becomes -320. A tap
    // during a move measures from the current position, not from the old target.
    PosObjetivo = std::max(PosOrigen - kPagina, minY);
    mover = true;
}

void ScrollPager::PageDown() {
    PosOrigen = Posicion();
    PosObjetivo = std::min(PosOrigen + kPagina, maxY);
    mover = true;
}

void ScrollPager::ExposeState(nlohmann::json& state) const {
    state["minY"] = minY;
    state["maxY"] = maxY;
    state["PosObjetivo"] = PosObjetivo;
    state["mover"] = mover;
}

}  // namespace decks
