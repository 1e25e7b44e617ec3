#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Image;
}

namespace shell {

class ToggleButton;
class UIIdioma;

/// The settings panel of the main menu: music, sound effects and card-back help switches, the
/// flag of the current language (it follows every language change) and the way to the
/// language panel. Toggled values are used at once; settings.bin is written when the panel
/// is closed with its button.
class SettingsManager : public engine::Component {
public:
    engine::Ref<ToggleButton> BotonMusica;
    engine::Ref<ToggleButton> BotonSonido;
    engine::Ref<ToggleButton> BotonDorso;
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
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ActualizarBandera();
    bool abierto_ = false;
    engine::Event<>::Token token_ = 0;
};

}  // namespace shell
