#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

namespace engine {
class Node;
}

namespace decks {

/// Moves a vertical list (the node it sits on) page by page with up and down arrows. The
/// list's vertical position is bounded by its parent's rectangle widened by 20 units; the
/// arrows show while there is more than 50 units to go that way. Positions are in the local
/// units of the list's parent. Arrows that carry a button page the list when tapped.
class ScrollPager : public engine::Component {
public:
    static constexpr float kMargen = 20;       ///< beyond the parent's edges; also the snap distance
    static constexpr float kMargenFlecha = 50;  ///< room left that still shows an arrow
    static constexpr float kPagina = 400;      ///< one page move
    static constexpr float kVelocidad = 600;   ///< units per second of scaled time

    engine::Ref<engine::Node> UpArrow;
    engine::Ref<engine::Node> DownArrow;
    float minY = 0;
    float maxY = 0;
    float PosObjetivo = 0;
    float PosOrigen = 0;
    bool mover = false;

    void PageUp();
    void PageDown();
    float Posicion() const;

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetPosicion(float y);
    ui::Subscriptions subs_;
};

}  // namespace decks
