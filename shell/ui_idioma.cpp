/*
 * Runs a language picker whose rows are cloned from a template the first time the node is enabled
 * and reused afterwards. The build reads the template and container that Awake finds. A choice
 * arrives through CambiaIdioma, which switches the localization, moves the mark between the
 * existing rows, saves the code, logs it, raises idiomaElegido and last asks for the panel to
 * close.
 */
#include "shell/ui_idioma.h"

#include "data/global_data_manager.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/i18n/capitals.h"
#include "platform/i18n/localization.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "shell/button_sound.h"
#include "shell/item_idioma.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"

#include <nlohmann/json.hpp>

namespace shell {

void UIIdioma::Show() { node().SetActive(true); }

bool UIIdioma::shown() const { return node().activeInHierarchy(); }

void UIIdioma::Hide() { node().SetActive(false); }

void UIIdioma::Awake() {
    ItemIdiomaPlantilla = &ui::RequireNode(node(), "Caja/Plantilla");
    PanelContenedor = &ui::RequireNode(node(), "Caja/Contenedor");
    // The ModalPanel is optional: without one, nothing is subscribed and the rest of the panel
    // still works.
    if (auto* panel = node().GetComponent<ui::ModalPanel>())
        subs_.Add(*panel, panel->onClose, [this] { CloseSettingsIdioma(); });
}

void UIIdioma::OnEnable() {
    if (!filasCreadas_) CrearFilas();
}

void UIIdioma::CrearFilas() {
    // Set before the checks below, so a build that stops at the error is not tried again on the
    // next enable.
    filasCreadas_ = true;
    i18n::Localization& loc = i18n::Localization::Instance();
    Idiomas.clear();
    // Filled before the template is checked, so ExposeState lists the languages even when no row
    // could be built.
    for (const auto& language : loc.availableLanguages()) Idiomas.push_back({language.code, i18n::Capitals(language.name)});
    const std::string actual = loc.currentLanguage();
    const engine::SpriteSet banderas = engine::SpriteSet::Load("Flags/Banderas");

    engine::Node* plantilla = ItemIdiomaPlantilla.get();
    engine::Node* contenedor = PanelContenedor.get();
    if (!plantilla || !plantilla->GetComponent<ItemIdioma>() || !contenedor) {
        engine::Log::Error("language panel '" + node().Path() + "' lacks its row template or its container");
        return;
    }
    for (const Idioma& idioma : Idiomas) {
        std::unique_ptr<engine::Node> fila = plantilla->Clone();
        fila->SetName(idioma.codigo);
        // The clone has an ItemIdioma because the template was checked for one above.
        ItemIdioma& item = *fila->GetComponent<ItemIdioma>();
        item.BuscarPartes();
        item.CodigoIdioma = idioma.codigo;
        item.PanelIdioma = this;
        if (engine::Label* texto = item.TextoIdioma.get()) texto->SetText(idioma.texto);
        // Code "es" looks for the sprite "flag_es"; if the set lacks it, the row keeps the
        // template's image.
        const std::string bandera = "flag_" + idioma.codigo;
        if (engine::Image* flag = item.Flag.get(); flag && banderas.Has(bandera)) flag->SetSprite(banderas.Get(bandera));
        if (engine::Node* selected = item.Selected.get()) selected->SetActive(idioma.codigo == actual);
        if (auto* boton = fila->GetComponent<engine::Button>()) {
            engine::Ref<ItemIdioma> ref(&item);
            boton->onClick.Add([ref] {
                if (ItemIdioma* i = ref.get()) i->SetIdioma();
            });
        }
        // The template is hidden and so is its clone, so each row has to be switched on.
        fila->SetActive(true);
        contenedor->AddChild(std::move(fila));
    }
}

void UIIdioma::CambiaIdioma(const std::string& code) {
    i18n::Localization::Instance().SetLanguage(code);
    // Visits the rows already built instead of rebuilding them; comparing each code with the new
    // one clears the old mark and sets the new one in the same pass.
    if (engine::Node* contenedor = PanelContenedor.get())
        for (ItemIdioma* item : contenedor->GetComponentsInChildren<ItemIdioma>(true))
            if (engine::Node* selected = item->Selected.get()) selected->SetActive(item->CodigoIdioma == code);
    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    datos.SetIdioma(code);
    datos.GuardarDatosConfig();
    services::ServicesManager& servicios = services::ServicesManager::Instance();
    servicios.SetUserProp(services::UserProps::app_language, code);
    servicios.LogEvent(services::EventIds::event_idioma_cambio, {{"Idioma", code}});
    idiomaElegido.Raise(code);
    // Comes last, so the choice is saved and the listeners told before the panel is asked to hide.
    ConDemoraBoton(*this, [this] { Hide(); });
}

void UIIdioma::CloseSettingsIdioma() {
    TrasSonidoBoton(*this, [this] { Hide(); });
}

void UIIdioma::ExposeState(nlohmann::json& state) const {
    nlohmann::json idiomas = nlohmann::json::array();
    for (const Idioma& i : Idiomas) idiomas.push_back({{"codigo", i.codigo}, {"texto", i.texto}});
    state["Idiomas"] = idiomas;
}

}  // namespace shell
