/*
 * Builds the solo results panel and fills it in when a game ends. BuildGameOverPanel creates the
 * stars, the record mark, the figures and the buttons, and stores in UIGameOver the references its
 * setters use later. SetFinJuego writes the figures at once but leaves the stars to timers, and
 * each star carries its own pop animation. SetTiempoAgotado is the other ending, with a different
 * title and no figures. Button clicks leave through the component's events.
 */
#include "session/ui_game_over.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "platform/i18n/localization.h"
#include "session/celebracion.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

namespace session {
namespace {

using engine::Node;

// Runs from a timer, when the node may already be gone; then it does nothing.
void Mostrar(const engine::Ref<Node>& node) {
    if (Node* n = node.get()) n->SetActive(true);
}

void Poner(const engine::Ref<engine::Label>& label, int value) {
    if (engine::Label* l = label.get()) l->SetText(std::to_string(value));
}

// The middle star is the larger one; its empty slot uses the same size.
constexpr float kEstrella = 190, kEstrellaGrande = 240;
// The first star is shown 0.2 s after the figures and the box lands about 0.8 s after them.
constexpr float kEsperaPopEstrella = 0.6f;

// The row of stars: the empty slots "Huecos/Hueco1..3" lie under the gold stars, laid out
// alike, and a star that is not shown yet keeps its place.
Node& Estrellas(Node& caja, UIGameOver& over) {
    const ui::Style& s = ui::style();
    // One flow serves both the stars and their slots. A different gap in either row would shift
    // the gold stars off the slots.
    const ui::Flow fila = ui::Flow().Gap(2 * s.spacing.wideGap).KeepHidden();
    Node& estrellas = ui::Row(caja, "Estrellas", {760, 260}, fila);
    Node& huecos = ui::Fill(estrellas, "Huecos");
    huecos.AddComponent<engine::LayoutElement>();
    ui::MakeRow(huecos, fila);
    // Pointers to the component's fields let the loop store each star in the matching Estrella
    // reference.
    engine::Ref<Node>* refs[] = {&over.Estrella1, &over.Estrella2, &over.Estrella3};
    for (int n = 1; n <= 3; ++n) {
        const float size = n == 2 ? kEstrellaGrande : kEstrella;
        ui::Picture(ui::Box(huecos, "Hueco" + std::to_string(n), {size, size}), ui::Arte(s.art.starEmpty));
        Node& estrella = ui::Box(estrellas, "Estrella" + std::to_string(n), {size, size});
        ui::Picture(estrella, ui::Arte(s.art.star));
        // Each star is shown on its own timer while the panel is still coming in after the
        // board's celebration: its pop waits for the box to land, so they still pop one by one.
        auto& pop = estrella.AddComponent<engine::Animator>();
        // The clip starts when the star is shown, so the first pop begins 0.2 + 0.6 = 0.8 s after
        // SetFinJuego and the next two at 1.0 and 1.2 s. Within the clip the scale peaks at 1.25
        // at 0.8 s and settles at 1 at 0.95 s, while the tilt swings from -40 through 8 to 0.
        const float w = kEsperaPopEstrella;
        pop.AddClip(engine::AnimationClip("Aparece", w + 0.35f)
                        .Scale("", {{0, {0, 0}}, {w, {0.2f, 0.2f}}, {w + 0.2f, {1.25f, 1.25f}}, {w + 0.35f, {1, 1}}})
                        .Rotation("", {{w, -40}, {w + 0.2f, 8}, {w + 0.35f, 0}}));
        // Hidden until the timer set in SetFinJuego turns it on.
        estrella.SetActive(false);
        *refs[n - 1] = &estrella;
    }
    return estrellas;
}

// One line of figures: caption on the left, number on the right.
engine::Label& Linea(Node& cifras, const std::string& name, const std::string& key, bool total) {
    const ui::Style& s = ui::style();
    // The total line uses a larger style entry and a bold caption; the box height follows the font
    // size.
    const float size = total ? s.fonts.total : s.fonts.figure;
    Node& linea = ui::Box(cifras, name, {640, size * 1.45f});
    ui::LocalizedText(linea, "Titulo", key, size, total ? s.colors.ink : s.colors.inkSoft, engine::TextAlign::Left)
        .SetBold(total);
    engine::Label& valor = ui::Text(linea, "Valor", "0", size, s.colors.ink, engine::TextAlign::Right);
    valor.SetBold(true);
    return valor;
}

}  // namespace

void UIGameOver::SetFinJuego(int Puntos, int Bonus, int Tiempo, int Estrellas, bool Siguiente) {
    const float retrasos[] = {kRetrasoEstrella1, kRetrasoEstrella2, kRetrasoEstrella3};
    const engine::Ref<Node> estrellas[] = {Estrella1, Estrella2, Estrella3};
    // A count of 2 schedules the stars at 0.2 and 0.4 s, 0 or less schedules none, and more than 3
    // still gives three. Stars are turned on here but not off, so a star from an earlier call
    // would stay visible.
    for (int i = 0; i < 3 && i < Estrellas; ++i) {
        // The callback holds its own copy of the reference, because the local array is gone when
        // the timer fires.
        engine::Ref<Node> e = estrellas[i];
        Invoke(retrasos[i], [e] { Mostrar(e); });
    }
    Poner(txtBonus, Bonus);
    Poner(txtPuntos, Puntos);
    Poner(txtTiempo, Tiempo);
    // Added up here instead of being passed in, so the total agrees with the three lines above it:
    // 1200, 150 and 80 give 1430.
    Poner(txtTotal, Bonus + Puntos + Tiempo);
    if (engine::Button* b = btnSiguiente.get()) b->node().SetActive(Siguiente);
}

void UIGameOver::SetNewRecord(bool isHigh) {
    if (Node* n = NuevoRecord.get()) n->SetActive(isHigh);
}

// Schedules no stars, so the row shows just the empty slots unless SetFinJuego has also run.
// SetFinJuego does not undo this: it restores neither the figures nor the title.
void UIGameOver::SetTiempoAgotado() {
    if (Node* n = Cifras.get()) n->SetActive(false);
    if (engine::Label* t = Titulo.get())
        if (auto* binding = t->node().GetComponent<i18n::LocalizedLabel>()) binding->SetKey("Resultado.TiempoAgotado");
    if (engine::Button* b = btnSiguiente.get()) b->node().SetActive(false);
}

UIGameOver& BuildGameOverPanel(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "UIGameOver", "Resultado.Titulo", 900);
    AgregarEntradaTrasCelebracion(panel);
    auto& over = panel.node().AddComponent<UIGameOver>();
    Node& caja = panel.box();
    over.Titulo = &panel.title();
    Estrellas(caja, over);

    Node& record = ui::Box(caja, "NuevoRecord", {520, 84});
    ui::Sliced(record, s.art.buttonAlt, s.metrics.buttonBorder, 84 / s.metrics.buttonHeight);
    ui::LocalizedText(record, "Texto", "Resultado.NuevoRecord", s.fonts.caption * 1.1f, s.colors.white,
                      engine::TextAlign::Center, {20, 14, 20, 2})
        .SetBold(true);
    auto& pulso = record.AddComponent<engine::Animator>();
    // The first and last keys are both scale 1, so one pulse joins the next without a jump.
    pulso.AddClip(engine::AnimationClip("Pulso", 1.2f, true).Scale("", {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {1, 1}}}));
    // Stays hidden until SetNewRecord(true).
    record.SetActive(false);
    over.NuevoRecord = &record;

    Node& cifras = ui::Column(caja, "Cifras", {700, 10}, ui::Flow().Gap(4).Fit());
    over.Cifras = &cifras;
    over.txtPuntos = &Linea(cifras, "Puntos", "Resultado.Puntos", false);
    over.txtBonus = &Linea(cifras, "Bonus", "Resultado.Bonus", false);
    over.txtTiempo = &Linea(cifras, "Tiempo", "Resultado.Tiempo", false);
    ui::Picture(ui::Box(cifras, "Raya", {640, 6}), nullptr, s.colors.rule);
    over.txtTotal = &Linea(cifras, "Total", "Resultado.Total", true);

    // Captions hang under the icons: the row keeps room for them below.
    const float caption = s.fonts.caption * 1.5f + s.spacing.gap;
    // The extra 20 matches BotonSiguiente, which is built 20 larger than the other two, so the
    // tallest button fits above the caption space.
    Node& botones = ui::Row(caja, "Botones", {10, s.sizes.actionButton + 20 + caption},
                            ui::Flow().Gap(2 * s.spacing.wideGap).Pad({0, caption, 0, 0}).Fit());
    // The controller's operations play the button sound.
    const auto accion = [&](const char* name, const char* icon, const char* key, float size, engine::Event<>& event) {
        ui::GameButton& b = ui::CaptionedIconButton(botones, name, icon, key, size, ui::Sound::Silent);
        ui::Relay(b, over, event);
        return &b;
    };
    accion("BotonMenu", s.art.home, "Resultado.Menu", s.sizes.actionButton, over.onMenu);
    accion("BotonReintentar", s.art.retry, "Resultado.Reintentar", s.sizes.actionButton, over.onReintentar);
    // The one button whose reference is kept, since both endings switch its visibility.
    over.btnSiguiente = accion("BotonSiguiente", s.art.play, "Resultado.Siguiente", s.sizes.actionButton + 20, over.onSiguiente);
    return over;
}

}  // namespace session
