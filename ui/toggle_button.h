#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Image;
}

namespace ui {

/// A two-image on/off switch (music, effects, card-back help, a level's stars): shows
/// `ImagenOn` on the image of its own node (or on `Imagen` when set) while on, `ImagenOff`
/// while off. It only shows the value; the screen binds a button to whatever flips it.
class ToggleButton : public engine::CloneableComponent<ToggleButton> {
public:
    engine::TexturePtr ImagenOn;
    engine::TexturePtr ImagenOff;
    /// The value; set it before the node goes live for the initial one.
    bool _valor = false;
    /// The picture it switches; set before the node goes live (else its own node's image).
    engine::Ref<engine::Image> Imagen;

    bool Valor() const { return _valor; }
    void SetValor(bool valor);
    void Toggle() { SetValor(!_valor); }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    void Show();
};

}  // namespace ui
