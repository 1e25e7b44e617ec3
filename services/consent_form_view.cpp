/*
 * Builds the two pages of the consent form inside a modal panel and wires their controls to the
 * `ConsentFormPanel`. Input goes one way: button clicks and purpose switches call the panel's
 * methods. Page changes come back through the panel's `pageChanged` event, which turns one page on
 * and the other off, so no button here switches a page itself. Handlers hold the panel and the
 * pages as `engine::Ref` and test it at each use, since a handler may outlive what it points to.
 */
#include "services/consent_form_view.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "platform/consent/consent_form.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

namespace services {
namespace {

constexpr float kAncho = 980;
constexpr float kAltoProposito = 88;
constexpr float kCasilla = 64;

using Panel = consent::ConsentFormPanel;

// Takes a pointer to a panel method, so one helper serves every text button of both pages. The
// reference is captured by value because the handler runs long after this call has returned.
void Bind(ui::GameButton& button, engine::Ref<Panel> ref, void (Panel::*action)()) {
    button.onClick.Add([ref, action] {
        if (Panel* p = ref.get()) (p->*action)();
    });
}

// A row that switches one purpose: a box with a check mark, then the purpose's name.
void Proposito(engine::Node& page, int purpose, float ancho, engine::Ref<Panel> ref) {
    const ui::Style& s = ui::style();
    engine::Node& row = ui::Row(page, "Proposito_" + std::to_string(purpose), {ancho, kAltoProposito},
                                ui::Flow().Gap(s.spacing.wideGap).Pad({20, 0, 20, 0}).Align(engine::LayoutAlign::Start));
    ui::Rounded(row, s.colors.rule, 24, true);
    auto& toggle = row.AddComponent<engine::Toggle>();
    engine::Node& casilla = ui::Box(row, "Casilla", {kCasilla, kCasilla});
    ui::Rounded(casilla, s.colors.white, 14);
    engine::Node& marca = ui::Fill(casilla, "Marca", {12, 12, 12, 12});
    ui::Rounded(marca, s.colors.blue, 8);
    toggle.SetCheckmark(&marca);
    // The text gets what the box of 64 and three wide gaps leave of the row's width, and is 88 - 8
    // = 80 high.
    ui::LocalizedTextOn(ui::Box(row, "Texto", {ancho - kCasilla - 3 * s.spacing.wideGap, kAltoProposito - 8}),
                        "Consent.Proposito" + std::to_string(purpose), s.fonts.small, s.colors.ink,
                        engine::TextAlign::Left);
    toggle.onValueChanged.Add([ref, purpose](bool on) {
        if (Panel* p = ref.get()) p->SetPurpose(purpose, on);
    });
}

}  // namespace

void BuildConsentFormView(engine::Node& overlay, consent::ConsentFormPanel& panel) {
    const ui::Style& s = ui::style();
    // The modal panel brings its own veil.
    if (auto* dim = overlay.GetComponent<engine::Image>()) dim->SetColor({0, 0, 0, 0});
    ui::ModalPanel& modal = ui::Modal(overlay, "Formulario", "Consent.Titulo", kAncho);
    engine::Node& box = modal.box();
    // Content width: the panel's 980 less its padding on both sides.
    const float ancho = kAncho - 2 * s.spacing.panelPadding;
    const engine::Ref<Panel> ref(&panel);

    engine::Node& primera = ui::Column(box, "Pagina1", {ancho, 100}, ui::Flow().Gap(s.spacing.wideGap).Fit());
    ui::LocalizedTextOn(ui::Box(primera, "Mensaje", {ancho, 420}), "Consent.Mensaje", s.fonts.body, s.colors.ink);
    Bind(ui::TextButton(primera, "BotonAceptarTodo", "Consent.AceptarTodo", s.sizes.mainButton), ref, &Panel::AcceptAll);
    Bind(ui::TextButton(primera, "BotonRechazarTodo", "Consent.RechazarTodo", s.sizes.mainButton, ui::Look::Other), ref,
         &Panel::RejectAll);
    Bind(ui::TextButton(primera, "BotonOpciones", "Consent.Opciones", s.sizes.mainButton, ui::Look::Other), ref,
         &Panel::ShowChoices);

    engine::Node& segunda = ui::Column(box, "Pagina2", {ancho, 100}, ui::Flow().Gap(10).Fit());
    // Purposes count from 1, not 0: the same number goes into the node name, the text key and
    // `SetPurpose`.
    for (int purpose = 1; purpose <= consent::kPurposeCount; ++purpose) Proposito(segunda, purpose, ancho, ref);
    engine::Node& botones = ui::Row(segunda, "Botones", {ancho, s.sizes.smallButton.y}, ui::Flow().Gap(s.spacing.wideGap));
    // Two equal buttons and the gap between them fill the row. With a width of 900 and a gap of
    // 20, each would get (900 - 20) / 2 = 440.
    const engine::Vec2 boton{(ancho - s.spacing.wideGap) / 2, s.sizes.smallButton.y};
    Bind(ui::TextButton(botones, "BotonVolver", "Consent.Volver", boton, ui::Look::Other), ref, &Panel::Back);
    Bind(ui::TextButton(botones, "BotonConfirmar", "Consent.Confirmar", boton), ref, &Panel::Confirm);
    // The form opens on the first page; the second stays hidden until `pageChanged` reports 1.
    segunda.SetActive(false);

    engine::Ref<engine::Node> pagina1(&primera), pagina2(&segunda);
    // Page 0 is the first and 1 the second; another number would hide both.
    panel.pageChanged.Add([pagina1, pagina2](int page) {
        if (pagina1) pagina1->SetActive(page == 0);
        if (pagina2) pagina2->SetActive(page == 1);
    });
    modal.Show();
}

}  // namespace services
