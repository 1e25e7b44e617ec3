/*
 * Builds a screen of widgets as a tree of nodes under a given root and wires them to one another.
 * The section builders each add a block to one column and connect what concerns that block alone,
 * such as the slider with its ring and percentage. Buttons that act across sections are connected
 * by `TestScreenControls`, which finds them by node path, so the names given while building are
 * part of the wiring and the component has to be added after the rest. Pressing the pause button
 * opens an overlay that stops the game's time and carries its own countdown to start it again.
 */
#include "app/lib/test_screen.h"

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/overlay.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/snap_scroll.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/toggle.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/style.h"
#include "ui/subscriptions.h"

#include <string>

namespace app {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const ui::Style& S() { return ui::style(); }

// The pictures of the screen: the game's art where it has been built, shapes otherwise.
struct Art {
    // These two are generated, so they stand in wherever one of the pictures below is null.
    engine::TexturePtr box = engine::RoundedRectTexture(96, 32);
    engine::TexturePtr dot = engine::CircleTexture(64);
    engine::TexturePtr background, panel, card, musicOn, musicOff, star;

    Art() {
        auto& res = engine::Engine::Current().resources();
        // The file is looked for first, so a missing picture becomes a null texture instead of a
        // failed load. `Find` wants the name with its extension, `LoadTexture` without it.
        const auto optional = [&](const char* name) {
            return res.Find(std::string(name) + ".png", false) ? engine::LoadTexture(name) : nullptr;
        };
        background = optional(S().art.background);
        panel = optional(S().art.panel);
        card = optional("Cards/back_0");
        musicOn = optional(S().art.musicOn);
        musicOff = optional(S().art.musicOff);
        star = optional(S().art.star);
    }
};

// A white card of the screen's column, `height` tall.
Node& Section(Node& column, const std::string& name, float height) {
    // The name becomes a step in the node's path: "Botones" is looked up again in
    // `TestScreenControls::Awake`.
    Node& node = ui::Box(column, name, {1000, height});
    ui::Rounded(node, {1, 1, 1, 0.94f}, 32, true);
    return node;
}

// On the overlay's own node: counts down in real time (the game is paused) and closes it after 3 s.
class OverlayCountdown : public engine::Component {
public:
    explicit OverlayCountdown(engine::Label* label) : label_(label) {}

protected:
    void Start() override { StartRoutine(Run()); }

private:
    // Shows 3, 2 and 1 for a second each, then closes. The label is asked for again on every round
    // because it may have been destroyed during the wait; the countdown then goes on without text,
    // so the pause still ends.
    engine::Routine Run() {
        for (int left = 3; left > 0; --left) {
            if (auto* l = label_.get()) l->SetText("La partida sigue en pausa… " + std::to_string(left));
            co_await engine::WaitRealSeconds(1.0);
        }
        // Undoes the `SetTimeScale(0)` of `OpenPauseOverlay`; without it the game would stay
        // stopped after the overlay has gone. It sets 1, not the scale that was in force before,
        // and does so before destroying the node that carries this routine.
        engine().SetTimeScale(1);
        node().Destroy();
    }
    engine::Ref<engine::Label> label_;
};

void BuildHeader(Node& column) {
    Node& header = ui::Column(column, "Encabezado", {1000, 210}, ui::Flow().Gap(4).Pad(20));
    ui::Rounded(header, {0.18f, 0.22f, 0.42f, 0.92f}, 32, true);
    auto& t = ui::TextOn(ui::Box(header, "Titulo", {960, 100}), "Gemelas · prueba del motor", S().fonts.display,
                         S().colors.white);
    t.SetBold(true);
    t.SetOutline(3, {0.05f, 0.05f, 0.15f, 1});
    ui::TextOn(ui::Box(header, "Subtitulo", {960, 64}), "Año del ñandú: acción, canción y pingüinos", S().fonts.caption,
               {1, 0.93f, 0.7f, 1});
}

void BuildSpriteAndButtons(Node& column, const Art& art) {
    Node& box = Section(column, "Botones", 330);
    // A card on a stretched, turned frame: the card itself is turned again, so it is sheared.
    Node& frame = ui::Pinned(box, "Marco", {0, 0.5f}, {10, 10}, {200, 0});
    frame.SetLocalRotation(20);
    frame.SetLocalScale({1.25f, 0.8f, 1});
    Node& card = frame.CreateChild("Carta");
    // The frame's uneven scale acts after this turn, which is what bends the right angles. The
    // card's sides point along (0.87, 0.5) and (-0.5, 0.87); scaled by 1.25 and 0.8 they become
    // (1.08, 0.4) and (-0.63, 0.69), which are no longer perpendicular. With an even scale the
    // card would only be turned and resized.
    card.SetLocalRotation(30);
    card.AddComponent<engine::SpriteRenderer>(art.card ? art.card : art.box, Vec2{190, 190})
        .SetColor(art.card ? Color{} : S().colors.blue);

    // The counter and the buttons, in a column beside the card.
    frame.AddComponent<engine::LayoutElement>();
    ui::MakeColumn(box, ui::Flow().Gap(S().spacing.gap).Pad({420, 0, 40, 0}));
    // `TestScreenControls` finds this label, the buttons and "Fila" by name, so renaming or moving
    // one of them means changing its path there too.
    ui::TextOn(ui::Box(box, "Contador", {440, 60}), "Toques: 0", S().fonts.caption, S().colors.ink);
    ui::GameButton& count = ui::TextButton(box, "BotonContar", "Test.Contar", {440, 120});
    auto& pulse = count.node().AddComponent<engine::Animator>();
    pulse.AddClip(engine::AnimationClip("Quieto", 0));
    // Grows to 1.12 times the size in 0.12 s and is back at 1 after 0.35 s, so the button keeps
    // its size after a press. The clip is started by the trigger of the same name, which the click
    // handler sets.
    pulse.AddClip(engine::AnimationClip("Pulso", 0.35f).Scale("", {{0, {1, 1}}, {0.12f, {1.12f, 1.12f}}, {0.35f, {1, 1}}}));
    pulse.AddTrigger("Pulso", "Pulso");
    Node& fila = ui::Row(box, "Fila", {440, 100}, ui::Flow().Gap(20));
    ui::TextButton(fila, "BotonPanel", "Test.Panel", {210, 100}, ui::Look::Other);
    ui::TextButton(fila, "BotonOverlay", "Test.Pausa", {210, 100}, ui::Look::Other);
}

void BuildToggleAndSlider(Node& column, const Art& art) {
    Node& box = Section(column, "Ajustes", 250);
    Node& fila = ui::Pinned(box, "Fila", {0.5f, 1}, {900, 130}, {0, -10});
    ui::MakeRow(fila, ui::Flow().Gap(20).Align(engine::LayoutAlign::Spread));
    Node& toggleNode = ui::Box(fila, "Musica", {110, 110});
    auto& toggleImage = toggleNode.AddComponent<engine::Image>(art.musicOn ? art.musicOn : art.dot, Color{});
    toggleImage.SetPreserveAspect(true);
    auto& toggle = toggleNode.AddComponent<engine::Toggle>(true);
    auto& toggleText = ui::TextOn(ui::Box(fila, "MusicaTexto", {300, 90}), "Música: sí", S().fonts.body * 0.9f,
                                  S().colors.ink, engine::TextAlign::Left);
    // The pictures are swapped only when both exist. With just one of them, or none, the state is
    // shown by colour instead: blue for on, grey for off.
    if (art.musicOn && art.musicOff) {
        toggle.SetImages(art.musicOn, art.musicOff);
    } else {
        toggleImage.SetColor(S().colors.blue);
    }
    // The handlers below can be called long after this function has returned, so they hold `Ref`s
    // and test them on each call rather than keep plain references to nodes that may be gone.
    engine::Ref<engine::Label> toggleTextRef(&toggleText);
    engine::Ref<engine::Image> toggleImageRef(&toggleImage);
    // Copied into a plain bool for the handler, because `art` refers to a local of
    // `BuildTestScreen` that no longer exists when the toggle is tapped.
    const bool art2 = art.musicOn && art.musicOff;
    toggle.onValueChanged.Add([toggleTextRef, toggleImageRef, art2](bool on) {
        if (auto* l = toggleTextRef.get()) l->SetText(on ? "Música: sí" : "Música: no");
        if (auto* i = toggleImageRef.get(); i && !art2) i->SetColor(on ? S().colors.blue : Color{0.6f, 0.6f, 0.6f, 1});
    });

    // A radial fill next to the toggle, driven by the slider as well.
    auto& percent = ui::TextOn(ui::Box(fila, "Porcentaje", {200, 90}), "40 %", S().fonts.caption, S().colors.ink,
                               engine::TextAlign::Right);
    Node& ring = ui::Box(fila, "Anillo", {100, 100});
    ui::Picture(ui::Fill(ring, "AnilloFondo"), art.dot, {0.85f, 0.87f, 0.93f, 1});
    auto& ringImage = ui::Picture(ui::Fill(ring, "Relleno"), art.dot, S().colors.gold);
    ringImage.SetType(engine::ImageType::Filled);
    ringImage.SetFillMethod(engine::FillMethod::Radial360);
    ringImage.SetFillOrigin(2);
    // The starting value is written in three places that have to agree: this 0.4, the text "40 %"
    // and the slider's 40. The handler below brings the ring and the text in line only when the
    // value changes.
    ringImage.SetFillAmount(0.4f);

    Node& sliderNode = ui::Pinned(box, "Deslizador", {0.5f, 0}, {860, 40}, {0, 50});
    ui::Rounded(sliderNode, {0.82f, 0.85f, 0.92f, 1}, 20, true);
    Node& fill = ui::Fill(sliderNode, "Relleno");
    ui::Rounded(fill, S().colors.gold, 20);
    Node& handle = ui::Pinned(sliderNode, "Tirador", {0, 0.5f}, {84, 84});
    ui::Picture(handle, art.dot, S().colors.white, true);
    ui::Picture(ui::Fill(handle, "Punto", {20, 20, 20, 20}), art.dot, S().colors.gold);
    auto& slider = sliderNode.AddComponent<engine::Slider>(0.0f, 100.0f, 40.0f);
    // With whole numbers the cast to int in the handler drops nothing, so the text and the ring
    // show the same value.
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    engine::Ref<engine::Image> ringRef(&ringImage);
    engine::Ref<engine::Label> percentRef(&percent);
    // The slider runs from 0 to 100 and the ring from 0 to 1, so a value of 75 fills 0.75 of the
    // ring and reads "75 %".
    slider.onValueChanged.Add([ringRef, percentRef](float v) {
        if (auto* r = ringRef.get()) r->SetFillAmount(v / 100);
        if (auto* p = percentRef.get()) p->SetText(std::to_string(static_cast<int>(v)) + " %");
    });
}

void BuildPages(Node& column, const Art& art) {
    Node& box = Section(column, "Paginas", 470);
    ui::MakeColumn(box, ui::Flow().Pad({0, 0, 0, 25}).Align(engine::LayoutAlign::Start));
    // Each page below is made as wide as this view, 940, so that one page fills it at a time.
    const ui::Pages pages = ui::PageStrip(box, "Vista", {940, 340});
    // The colours, the names, the page loop and the loop of dots all use the number 4. Adding a
    // page means changing each of them, or the loops read past an array or the dots no longer
    // match the pages.
    const Color colours[4] = {S().colors.blue, S().colors.red, {0.31f, 0.76f, 0.55f, 1}, {0.72f, 0.48f, 0.92f, 1}};
    const char* names[4] = {"Animales", "Frutas", "Vehículos", "Música"};
    for (int i = 0; i < 4; ++i) {
        Node& page = ui::Box(*pages.content, "Pagina" + std::to_string(i + 1), {940, 340});
        Node& tile = ui::Fill(page, "Fondo", {20, 10, 20, 10});
        ui::Rounded(tile, colours[i], 32);
        ui::Text(tile, "Numero", std::to_string(i + 1), S().fonts.bigScore, S().colors.white, engine::TextAlign::Center,
                 {0, 90, 0, 20})
            .SetBold(true);
        ui::Text(tile, "Nombre", names[i], S().fonts.figure, S().colors.white, engine::TextAlign::Center, {20, 20, 20, 240});
    }
    pages.view->SetStartingPage(1);

    Node& pie = ui::Row(box, "Pie", {940, 90}, ui::Flow().Align(engine::LayoutAlign::Spread));
    auto& previous = ui::TextButton(pie, "Anterior", "Test.Anterior", {260, 80}, ui::Look::Other);
    Node& dots = ui::Row(pie, "Indicadores", {200, 40}, ui::Flow().Gap(20).Fit());
    for (int i = 0; i < 4; ++i)
        ui::Picture(ui::Box(dots, "Punto" + std::to_string(i + 1), {32, 32}), art.dot, S().colors.ink);
    // The row holds one dot per page, in page order, and is handed over once it is filled.
    pages.view->SetIndicators(&dots);
    auto& next = ui::TextButton(pie, "Siguiente", "Test.Siguiente", {260, 80}, ui::Look::Other);
    pages.view->SetButtons(&previous, &next);
}

void BuildYears(Node& column) {
    Node& box = Section(column, "Lista", 420);
    ui::MakeRow(box, ui::Flow().Pad(30).Align(engine::LayoutAlign::Spread));
    auto& chosen = ui::TextOn(ui::Box(box, "Elegido", {400, 100}), "Año: --", S().fonts.body, S().colors.ink,
                              engine::TextAlign::Left);

    Node& view = ui::Box(box, "Anios", {420, 360});
    ui::Rounded(view, {0.88f, 0.91f, 0.97f, 1}, 32, true);
    // The 35 rows of 90 are 3150 tall together while the view is 360, so without the mask the
    // years would spill over the rest of the screen.
    view.AddComponent<engine::RectMask>();
    // Insets of 135 above and below leave 360 - 270 = 90, exactly one row, so the mark frames a
    // single year. It is created before the content, so that it lies under the numbers.
    ui::Rounded(ui::Fill(view, "Marca", {10, 135, 10, 135}), {1, 0.85f, 0.4f, 1}, 32);
    auto& list = view.AddComponent<engine::SnapList>();
    Node& content = ui::Pinned(view, "Contenido", {0.5f, 1}, {420, 100});
    auto& layout = ui::MakeColumn(content, ui::Flow().Gap(0).Fit().Stretch());
    layout.cellSize = {0, 90};
    // Row 0 is 1990, and the handler below turns an index back into a year by adding 1990. A
    // different first year has to be changed in both places and in the `MoveTo` call.
    for (int year = 1990; year <= 2024; ++year)
        ui::TextOn(ui::Box(content, "Anio" + std::to_string(year), {420, 90}), std::to_string(year), S().fonts.body,
                   S().colors.ink);
    list.SetContent(&content);
    engine::Ref<engine::Label> chosenRef(&chosen);
    list.onSelectionChanged.Add([chosenRef](int index) {
        if (auto* l = chosenRef.get()) l->SetText("Año: " + std::to_string(1990 + index));
    });
    // 2024 - 1990 - 10 is 24, the row of 2014. The move comes after the handler has been added, so
    // a selection change it causes can reach the label.
    list.MoveTo(2024 - 1990 - 10);
}

// The screen's own counter, panel and overlay: what its buttons report.
class TestScreenControls : public engine::Component {
protected:
    // Looks up by path what the builders made, starting from the canvas beside this component's
    // node, so the whole screen, panel included, has to exist by now.
    void Awake() override {
        Node& canvas = ui::RequireNode(*node().parent(), "MainCanvas");
        ui::ModalPanel& panel = ui::Require<ui::ModalPanel>(canvas, "Panel");
        auto& contar = ui::Require<ui::GameButton>(canvas, "SafeArea/Botones/BotonContar");
        auto& abrir = ui::Require<ui::GameButton>(canvas, "SafeArea/Botones/Fila/BotonPanel");
        auto& pausa = ui::Require<ui::GameButton>(canvas, "SafeArea/Botones/Fila/BotonOverlay");
        auto& cerrar = ui::Require<ui::GameButton>(canvas, "Panel/Caja/BotonCerrar");
        contador_ = &ui::Require<engine::Label>(canvas, "SafeArea/Botones/Contador");
        pulso_ = &ui::Require<engine::Animator>(contar.node());
        // The handler uses `this`, so it must not be called once the component is gone; the
        // subscription is therefore kept in a member.
        subs_.Add(contar, contar.onClick, [this] {
            ++toques_;
            contador_->SetText("Toques: " + std::to_string(toques_));
            pulso_->SetTrigger("Pulso");
        });
        // The panel is captured by reference, so these two handlers rely on it living as long as
        // the buttons that call them.
        subs_.Add(abrir, abrir.onClick, [&panel] { panel.Show(); });
        subs_.Add(cerrar, cerrar.onClick, [&panel] { panel.Hide(); });
        subs_.Add(pausa, pausa.onClick, [] { OpenPauseOverlay(); });
    }

private:
    static void OpenPauseOverlay() {
        auto& engine = engine::Engine::Current();
        // The pictures are fetched again, since those used to build the screen went with the local
        // `Art` of `BuildTestScreen`.
        const Art art;
        // Nothing in this function starts time again: that is left to the `OverlayCountdown` added
        // below, so the overlay must not be opened without it.
        engine.SetTimeScale(0);
        Node& overlay = engine::OpenOverlay(engine, "Pausa", {0.05f, 0.05f, 0.12f, 0.8f});
        Node& box = ui::Box(overlay, "Caja", {860, 420});
        ui::Sliced(box, S().art.panel, S().metrics.panelBorder, 0.7f);
        auto& label = ui::Text(box, "Texto", "", S().fonts.body, S().colors.ink, engine::TextAlign::Center,
                               {50, 50, 50, 50});
        // Attached to the overlay itself and not to the box, because the countdown destroys its
        // own node and has to take the whole overlay with it. It also writes the label, which is
        // empty until then.
        overlay.AddComponent<OverlayCountdown>(&label);
        Node& spin = ui::Pinned(box, "Estrella", {0.5f, 1}, {150, 150});
        // The star turns around its pivot, so the pivot has to be in the middle for it to spin in
        // place instead of swinging around an edge.
        spin.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        ui::Picture(spin, art.star ? art.star : art.dot, art.star ? Color{} : S().colors.gold).SetPreserveAspect(true);
        auto& anim = spin.AddComponent<engine::Animator>();
        // 0 and -360 degrees are the same position, so the repeat shows no jump.
        anim.AddClip(engine::AnimationClip("Giro", 1.2f, true).Rotation("", {{0, 0}, {1.2f, -360}}));
    }

    engine::Ref<engine::Label> contador_;
    engine::Ref<engine::Animator> pulso_;
    int toques_ = 0;
    ui::Subscriptions subs_;
};

}  // namespace

void BuildTestScreen(Node& root) {
    const Art art;
    auto& camera = engine::Engine::Current().camera();
    camera.backgroundColor = {0.42f, 0.62f, 0.93f, 1};

    Node& canvas = ui::ScreenCanvas(root);
    Node& bg = ui::Fill(canvas, "Fondo");
    // The background is created after the canvas's own children, so it is moved to the front of
    // the list to be drawn behind them. Left in place it would cover the column.
    bg.SetSiblingIndex(0);
    // Without a picture the fill takes the camera's own background colour, so both look like one
    // surface.
    ui::Picture(bg, art.background, art.background ? Color{} : Color{0.42f, 0.62f, 0.93f, 1});
    // The result is used without a test: this relies on `ScreenCanvas` having made a child of that
    // name.
    Node& column = *canvas.Find("SafeArea");
    ui::MakeColumn(column, ui::Flow().Gap(20).Pad({0, 0, 0, 30}).Align(engine::LayoutAlign::Start));

    BuildHeader(column);
    BuildSpriteAndButtons(column, art);
    BuildToggleAndSlider(column, art);
    BuildPages(column, art);
    BuildYears(column);

    // Added after the column, so that it comes later among the canvas's children and lies over the
    // sections. Its name and that of its button are part of the path "Panel/Caja/BotonCerrar" used
    // by `TestScreenControls`.
    ui::ModalPanel& panel = ui::Modal(canvas, "Panel", "Test.PanelTitulo", 820);
    ui::TextOn(ui::Box(panel.box(), "Texto", {700, 200}),
               "Un panel abierto bloquea lo que hay debajo.\nPulsa «Cerrar» para volver.", S().fonts.body, S().colors.ink);
    ui::TextButton(panel.box(), "BotonCerrar", "Test.Cerrar", {380, 110});

    // Something for the board's own touch query to find when no panel is open.
    auto& box = root.CreateChild("Box");
    box.AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
    // Has to stay last, because its `Awake` requires nodes made by the calls above. It is a child
    // of `root` so that its parent is also the canvas's parent, which is where the lookup begins.
    root.CreateChild("Controles").AddComponent<TestScreenControls>();
}

}  // namespace app
