#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

namespace engine {
class Image;
}

namespace ui {
class ToggleButton;
}

namespace shell {

class UIIdioma;

/// The settings panel of the main menu: music, sound effects and card-back help switches, the
/// flag of the current language (it follows every language change) and the way to the
/// language panel. Toggled values are used at once; settings.bin is written when the panel
/// is closed with its button.
class SettingsManager : public engine::Component {
public:
    engine::Ref<ui::ToggleButton> BotonMusica;
    engine::Ref<ui::ToggleButton> BotonSonido;
    engine::Ref<ui::ToggleButton> BotonDorso;
    engine::Ref<UIIdioma> uiIdioma;
    engine::Ref<engine::Image> iconoImagen;

    void Show();
    bool shown() const;
    /// Hides at once, saving nothing (the back key).
    void Hide();

    void ToggleMusica();
    void ToggleSonido();
    void ToggleAyuda();
    void ShowIdioma();
    void CloseSettings();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ActualizarBandera();
    bool abierto_ = false;
    engine::Event<>::Token token_ = 0;
    ui::Subscriptions subs_;
};

}  // namespace shell
