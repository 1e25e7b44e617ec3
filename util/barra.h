#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {
class Image;
}

namespace util {

/// A fill bar: every frame the fill amount of `Content` becomes
/// (`Valor` − `Minimo`) / (`Maximo` − `Minimo`); the image clamps it to 0..1.
class Barra : public engine::Component {
public:
    float Minimo = 0;
    float Maximo = 100;
    float Valor = 0;
    /// The filled image that shows the value.
    engine::Ref<engine::Image> Content;

    /// The fill the bar asks for, before the image clamps it.
    float Fill() const;
    int FilterOrigin() const;
    void SetFilterOrigin(int origin);
    engine::Color ContentColor() const;
    void SetContentColor(engine::Color color);

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Update() override;
};

}  // namespace util
