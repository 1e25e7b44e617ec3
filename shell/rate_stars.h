#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <cstdint>
#include <vector>

namespace engine {
class Selectable;
}

namespace ui {
class ToggleButton;
}

namespace shell {


/// A row of star switches: the send button stays locked until a star is chosen, then
/// `SetValor(n)` lights the first n stars. Each star's button calls `SetValor` with its own
/// number (1 to the number of stars). The stars are "Caja/Estrellas/Estrella1" … and the send
/// button "Caja/RateNow" of its panel.
class RateStars : public engine::Component {
public:
    std::vector<engine::Ref<ui::ToggleButton>> Estrellas;
    std::int32_t ValorEstrellas = 0;
    engine::Ref<engine::Selectable> BotonEnviar;

    void SetValor(std::int32_t valor);

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    ui::Subscriptions subs_;
};

}  // namespace shell
