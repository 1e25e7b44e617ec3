/*
 * Connects the panel's switches to the player's settings and the sound manager. Awake finds the
 * widgets and wires the buttons, and the first OnEnable copies the stored values into the
 * switches. From then on a press flips its switch first and passes the switch's new value on, so
 * the two stay in step. The flag is redrawn on that first opening and at each language change.
 */
#include "shell/settings_manager.h"

#include "data/global_data_manager.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "platform/i18n/localization.h"
#include "shell/button_sound.h"
#include "shell/sound_manager.h"
#include "ui/toggle_button.h"
#include "shell/ui_idioma.h"
#include "ui/game_button.h"
#include "ui/parts.h"

#include <nlohmann/json.hpp>

namespace shell {

void SettingsManager::Show() { node().SetActive(true); }

bool SettingsManager::shown() const { return node().activeInHierarchy(); }

void SettingsManager::Hide() { node().SetActive(false); }

void SettingsManager::Awake() {
    const engine::Node& caja = ui::RequireNode(node(), "Caja");
    BotonMusica = &ui::Require<ui::ToggleButton>(caja, "Interruptores/ToggleMusica");
    BotonSonido = &ui::Require<ui::ToggleButton>(caja, "Interruptores/ToggleSonido");
    BotonDorso = &ui::Require<ui::ToggleButton>(caja, "Interruptores/ToggleAyuda");
    iconoImagen = &ui::Require<engine::Image>(caja, "ShowIdioma/Bandera");
    // The language panel is looked up beside this one, so this node must already have a parent
    // when Awake runs.
    uiIdioma = &ui::Require<UIIdioma>(*node().parent(), "PanelIdioma");
    // The outer lambda may hold caja by reference because it runs only inside Awake; the stored
    // handler outlives Awake and so copies the member pointer.
    const auto bind = [this, &caja](const char* path, void (SettingsManager::*accion)()) {
        auto& boton = ui::Require<ui::GameButton>(caja, path);
        subs_.Add(boton, boton.onClick, [this, accion] { (this->*accion)(); });
    };
    bind("Interruptores/ToggleMusica", &SettingsManager::ToggleMusica);
    bind("Interruptores/ToggleSonido", &SettingsManager::ToggleSonido);
    bind("Interruptores/ToggleAyuda", &SettingsManager::ToggleAyuda);
    bind("ShowIdioma", &SettingsManager::ShowIdioma);
    bind("CloseSettings", &SettingsManager::CloseSettings);
}

void SettingsManager::OnEnable() {
    // Nothing resets abierto_, so only the first opening goes further. That keeps the language
    // handler from being added again each time the panel is shown.
    if (abierto_) return;
    abierto_ = true;
    const data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    if (ui::ToggleButton* b = BotonSonido.get()) b->SetValor(datos.GameSound());
    if (ui::ToggleButton* b = BotonMusica.get()) b->SetValor(datos.GameMusic());
    if (ui::ToggleButton* b = BotonDorso.get()) b->SetValor(datos.AyudaDorso());
    token_ = i18n::Localization::Instance().languageChanged.Add([this] { ActualizarBandera(); });
    ActualizarBandera();
}

void SettingsManager::OnDestroy() {
    // A panel that was never opened has no handler to remove. Registered can give null, and then
    // there is no list to remove it from.
    if (!abierto_) return;
    if (i18n::Localization* loc = i18n::Localization::Registered()) loc->languageChanged.Remove(token_);
}

void SettingsManager::ActualizarBandera() {
    engine::Image* icono = iconoImagen.get();
    if (!icono) return;
    const std::string nombre = "flag_" + i18n::Localization::Instance().currentLanguage();
    const engine::SpriteSet banderas = engine::SpriteSet::Load("Flags/Banderas");
    // Language "es" asks for the sprite "flag_es"; a language without a sprite leaves the previous
    // flag in place.
    if (banderas.Has(nombre)) icono->SetSprite(banderas.Get(nombre));
}

void SettingsManager::ToggleMusica() {
    ui::ToggleButton* boton = BotonMusica.get();
    if (!boton) return;
    boton->Toggle();
    SoundManager::Instance().SetGameMusic(boton->Valor());
}

void SettingsManager::ToggleSonido() {
    ui::ToggleButton* boton = BotonSonido.get();
    if (!boton) return;
    boton->Toggle();
    SoundManager& sonido = SoundManager::Instance();
    // The level is set before the beep, so the beep plays at the new one: -80 dB after switching
    // off, 0 dB after switching on.
    sonido.SetGameSound(boton->Valor());
    sonido.PlayBoton();
}

void SettingsManager::ToggleAyuda() {
    ui::ToggleButton* boton = BotonDorso.get();
    if (!boton) return;
    boton->Toggle();
    data::GlobalDataManager::Instance().SetAyudaDorso(boton->Valor());
    SoundManager::Instance().PlayBoton();
}

void SettingsManager::ShowIdioma() {
    SoundManager::Instance().PlayBoton();
    if (UIIdioma* idioma = uiIdioma.get()) idioma->Show();
}

void SettingsManager::CloseSettings() {
    TrasSonidoBoton(*this, [this] {
        data::GlobalDataManager::Instance().GuardarDatosConfig();
        Hide();
    });
}

void SettingsManager::ExposeState(nlohmann::json& state) const {
    // A missing switch is reported as false, the same as one that is off.
    const auto valor = [](const engine::Ref<ui::ToggleButton>& b) { return b ? b->Valor() : false; };
    state["BotonMusica"] = valor(BotonMusica);
    state["BotonSonido"] = valor(BotonSonido);
    state["BotonDorso"] = valor(BotonDorso);
    const engine::Image* icono = iconoImagen.get();
    state["iconoImagen"] = icono && icono->sprite() ? icono->sprite()->name() : "";
}

}  // namespace shell
