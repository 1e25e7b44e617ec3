/*
 * Runs the pause panel: three buttons become events for the controller, while the two switches act
 * directly on the SoundManager. BuildPausePanel creates the widgets and connects them. When the
 * panel is enabled, OnEnable reports the opening and, the first time, copies the stored settings
 * into the switches. After that the switches keep their own state and change through Cambiar.
 */
#include "session/ui_pause_game.h"

#include "data/global_data_manager.h"
#include "engine/scene/node.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "shell/sound_manager.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"
#include "ui/switch.h"
#include "ui/toggle_button.h"

namespace session {

void UIPauseGame::OnEnable() {
    // The flag is set even when the settings are not initialized yet, so they are not read on a
    // later opening.
    if (!mostrado_) {
        mostrado_ = true;
        data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
        if (datos.DatosInicializados()) {
            // This sets the switch alone; the SoundManager is not called.
            if (auto* sonido = BotonSonido.get()) sonido->SetValor(datos.GameSound());
            if (auto* musica = BotonMusica.get()) musica->SetValor(datos.GameMusic());
        }
    }
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_open_pause);
}

// Each switch applies its new value, then beeps (heard only when effects are on).
void UIPauseGame::ToggleMusica() {
    if (auto* boton = BotonMusica.get()) Cambiar(*boton, &shell::SoundManager::SetGameMusic);
}

void UIPauseGame::ToggleSonido() {
    if (auto* boton = BotonSonido.get()) Cambiar(*boton, &shell::SoundManager::SetGameSound);
}

// Toggling comes first so that Valor() is already the new value: with music on, the switch turns
// to false and SetGameMusic(false) follows. The member pointer lets both switches share this
// order.
void UIPauseGame::Cambiar(ui::ToggleButton& boton, void (shell::SoundManager::*aplicar)(bool)) {
    boton.Toggle();
    shell::SoundManager& sonido = shell::SoundManager::Instance();
    (sonido.*aplicar)(boton.Valor());
    sonido.PlayBoton();
}

void UIPauseGame::LetThrough(engine::Node& node) {
    if (ui::ModalPanel* p = panel_.get()) p->LetThrough(node);
}

UIPauseGame& BuildPausePanel(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "UIPauseGame", "Pausa.Titulo", 840);
    auto& pausa = panel.node().AddComponent<UIPauseGame>();
    // Set during the build, so LetThrough can be called directly on the returned panel.
    pausa.panel_ = &panel;
    engine::Node& caja = panel.box();
    // The controller's operations play the button sound (the back key reaches them too).
    const auto boton = [&](const char* name, const char* key, ui::Look look, engine::Event<>& event) {
        ui::Relay(ui::TextButton(caja, name, key, s.sizes.mainButton, look, ui::Sound::Silent), pausa, event);
    };
    boton("BotonContinuar", "Pausa.Continuar", ui::Look::Main, pausa.onContinuar);
    boton("BotonReintentar", "Pausa.Reintentar", ui::Look::Other, pausa.onReintentar);
    boton("BotonMenu", "Pausa.Menu", ui::Look::Other, pausa.onMenu);
    const ui::Switch musica = ui::AddSwitch(caja, "BotonMusica", s.art.musicOn, s.art.musicOff, "Pausa.Musica", true);
    const ui::Switch sonido = ui::AddSwitch(caja, "BotonSonido", s.art.soundOn, s.art.soundOff, "Pausa.Sonido", true);
    pausa.BotonMusica = musica.toggle;
    pausa.BotonSonido = sonido.toggle;
    // The click handlers hold a reference they check, not a bare pointer, so a click after the
    // component is gone does nothing.
    engine::Ref<UIPauseGame> ref(&pausa);
    musica.button->onClick.Add([ref] {
        if (UIPauseGame* p = ref.get()) p->ToggleMusica();
    });
    sonido.button->onClick.Add([ref] {
        if (UIPauseGame* p = ref.get()) p->ToggleSonido();
    });
    return pausa;
}

}  // namespace session
