/*
 * Fills the year list once at the start, then lets the position of the list decide everything
 * else. The index of the chosen entry tells whether OK is touchable and which age is stored, so
 * the order of the entries and the arithmetic on the index must change together. Both answers end
 * in the same method, which saves the age, logs the choice and changes screen.
 */
#include "shell/first_open_menu.h"

#include "data/local_date_time.h"
#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/snap_scroll.h"
#include "platform/i18n/localization.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

// The arguments are taken by value because the routine outlives the call. The handle is checked
// after the wait, as the list may be gone by then.
engine::Routine AlFinalDelCuadro(engine::Ref<engine::SnapList> lista, int indice) {
    co_await engine::EndOfFrame();
    if (engine::SnapList* l = lista.get()) l->MoveTo(indice);
}

}  // namespace

void FirstOpenMenu::Start() {
    i18n::Localization& idiomas = i18n::Localization::Instance();
    if (const auto dispositivo = idiomas.DeviceLanguage())
        idiomas.SetLanguage(*dispositivo);
    else
        engine::Log::Warning("The device language is not available in the current application. Loading default.");
    if (engine::Button* ok = OKButton.get()) ok->SetInteractable(false);
    AnioActual = data::LocalDateTime::Now().ToCivil().year;

    AgregarEntrada("");
    // Stopping two years back keeps the smallest stored age at 1. If the current year is 2025, the
    // last entry is 2023 at index 104, and 2025 − 104 − 1920 = 1.
    for (int anio = kPrimerAnio; anio <= AnioActual - 2; ++anio) AgregarEntrada(std::to_string(anio));
    AgregarEntrada("--");
    AgregarEntrada("");
    // "--" is the last entry but one: for 2025 there are 107 entries, so its index is 105 and the
    // years fill 1 to 104.
    firstPanel = Content ? Content->entryCount() - 2 : 0;
    StartRoutine(AlFinalDelCuadro(Content, firstPanel));
}

void FirstOpenMenu::AgregarEntrada(const std::string& texto) {
    engine::SnapList* lista = Content.get();
    const engine::Node* plantilla = YearPlantilla.get();
    if (!lista || !lista->content() || !plantilla) return;
    std::unique_ptr<engine::Node> entrada = plantilla->Clone();
    entrada->SetName(texto.empty() ? "Vacio" : "Anio_" + texto);
    if (auto* label = entrada->GetComponentInChildren<engine::Label>(true)) label->SetText(texto);
    entrada->SetActive(true);
    lista->content()->AddChild(std::move(entrada));
}

int FirstOpenMenu::Seleccionado() const { return Content ? Content->selectedIndex() : -1; }

bool FirstOpenMenu::EsAnio(int index) const { return index >= 1 && index < firstPanel; }

void FirstOpenMenu::Update() {
    // Checked on every frame, so the button follows the list as it scrolls.
    if (engine::Button* ok = OKButton.get()) ok->SetInteractable(EsAnio(Seleccionado()));
}

void FirstOpenMenu::AceptAge() {
    const int indice = Seleccionado();
    if (!EsAnio(indice)) return;
    // Entry i holds the year 1920 + i − 1: the age reached this year, less one.
    Responder(AnioActual - indice - kPrimerAnio, "YES");
}

void FirstOpenMenu::NoAceptAge() { Responder(1, "NO"); }

void FirstOpenMenu::Responder(int age, const char* acepta) {
    // The age is saved before the screen changes. The event carries only "YES" or "NO", not the
    // age.
    engine::Preferences& prefs = engine().preferences();
    prefs.SetInt(data::pref::AGE, age);
    prefs.Save();
    if (auto* servicios = services::ServicesManager::Registered())
        servicios->LogEvent(services::EventIds::event_setAge, {{"accept_age", std::string(acepta)}});
    ui::SceneParam::Load(ui::screen::kSplash);
}

void FirstOpenMenu::ShowPrivacyPolicy() { engine().OpenURL(engine().settings().GetString("startup.privacy_policy_url")); }

void FirstOpenMenu::ExposeState(nlohmann::json& state) const {
    state["AnioActual"] = AnioActual;
    state["firstPanel"] = firstPanel;
    state["seleccionado"] = Seleccionado();
    state["okTouchable"] = OKButton && OKButton->interactable();
}

}  // namespace shell
