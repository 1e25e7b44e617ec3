/*
 * Shows a modal with a horizontal progress bar, a percentage and one button. Whoever drives the
 * panel feeds fractions to SetProgreso, which keeps the clamped value and writes it to both the
 * bar and the text. Showing and hiding are separate from progress, so the figures can be updated
 * while the panel is hidden.
 */
#include "session/ui_espera_tema.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/i18n/localization.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace session {
namespace {

constexpr engine::Vec2 kBarra{680, 56};

}  // namespace

void UIEsperaTema::Mostrar() {
    if (ui::ModalPanel* p = panel_.get()) p->Show();
}

void UIEsperaTema::Ocultar() {
    if (ui::ModalPanel* p = panel_.get()) p->Hide();
}

// A modal that no longer exists counts as not shown.
bool UIEsperaTema::mostrado() const {
    const ui::ModalPanel* p = panel_.get();
    return p && p->shown();
}

void UIEsperaTema::SetProgreso(float fraccion) {
    progreso_ = std::clamp(fraccion, 0.0f, 1.0f);
    if (engine::Image* relleno = relleno_.get()) relleno->SetFillAmount(progreso_);
    if (engine::Label* texto = porcentaje_.get()) {
        std::string text = i18n::Localization::Instance().Text("EsperaTema.Progreso");
        // Rounded down, so 100 appears just when the fraction reaches 1: 0.999 gives 99.
        const std::string valor = std::to_string(static_cast<int>(std::floor(progreso_ * 100)));
        // The 3 is the length of "{0}". A translation without the placeholder is shown as it
        // stands.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, valor);
        // Fractions such as 0.501 and 0.509 both read 50, so the label is left alone until its
        // text really changes.
        if (text != texto->text()) texto->SetText(std::move(text));
    }
}

void UIEsperaTema::ExposeState(nlohmann::json& state) const { state["progreso"] = progreso_; }

UIEsperaTema& BuildEsperaTemaPanel(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "EsperaTema", "EsperaTema.Titulo", 860);
    auto& espera = panel.node().AddComponent<UIEsperaTema>();
    engine::Node& caja = panel.box();
    ui::LocalizedTextOn(ui::Box(caja, "Mensaje", {700, 150}), "EsperaTema.Mensaje", s.fonts.body, s.colors.ink);
    engine::Node& barra = ui::Box(caja, "Barra", kBarra);
    // A radius of half the height, 56 / 2 = 28, makes the ends of the bar fully round.
    ui::Rounded(barra, s.colors.header, kBarra.y / 2);
    engine::Image& relleno = ui::Picture(ui::Fill(barra, "Relleno", {14, 12, 14, 12}), nullptr, s.colors.gold);
    relleno.SetType(engine::ImageType::Filled);
    relleno.SetFillMethod(engine::FillMethod::Horizontal);
    relleno.SetFillAmount(0);
    engine::Label& porcentaje = ui::TextOn(ui::Box(caja, "Porcentaje", {300, 70}), "0 %", s.fonts.body, s.colors.ink);
    porcentaje.SetBold(true);
    // The controller's way back plays the button sound.
    ui::GameButton& inicio =
        ui::TextButton(caja, "BotonInicio", "ErrorCarga.Inicio", {560, 150}, ui::Look::Other, ui::Sound::Silent);
    ui::Relay(inicio, espera, espera.onInicio);
    espera.panel_ = &panel;
    espera.relleno_ = &relleno;
    espera.porcentaje_ = &porcentaje;
    // Needs the references set just above; it replaces the literal "0 %" with the localized form.
    espera.SetProgreso(0);
    return espera;
}

}  // namespace session
