#include "app/lib/test_screen.h"

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/snap_scroll.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"

#include <string>

namespace app {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color kInk{0.13f, 0.16f, 0.28f, 1};
constexpr Color kCard{1, 1, 1, 0.94f};
constexpr Color kAccent{0.26f, 0.71f, 0.29f, 1};
constexpr Color kWarm{1.0f, 0.56f, 0.12f, 1};
constexpr Vec2 kTop{0.5f, 1};

// The pictures of the screen: the game's art where it has been built, shapes otherwise.
struct Art {
    engine::TexturePtr box = engine::RoundedRectTexture(96, 32);
    engine::TexturePtr dot = engine::CircleTexture(64);
    engine::TexturePtr background, button, buttonAlt, panel, card, musicOn, musicOff, star;

    Art() {
        auto& res = engine::Engine::Current().resources();
        const auto optional = [&](const char* name) {
            return res.Find(std::string(name) + ".png", false) ? engine::LoadTexture(name) : nullptr;
        };
        background = optional("UI/background");
        button = optional("UI/button");
        buttonAlt = optional("UI/button_alt");
        panel = optional("UI/panel");
        card = optional("Cards/back_0");
        musicOn = optional("UI/music_on");
        musicOff = optional("UI/music_off");
        star = optional("UI/star");
    }
};

// A child centred on `position` from `anchor` of the parent.
Node& At(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& node = ui::Element(parent, name, anchor, position, size);
    node.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    return node;
}

engine::Image& Box(Node& node, const Art& art, Color color, const engine::TexturePtr& sprite = nullptr) {
    auto& image = node.AddComponent<engine::Image>(sprite ? sprite : art.box, color);
    image.SetType(engine::ImageType::Sliced);
    if (sprite == art.button || sprite == art.buttonAlt)
        image.SetBorder({70, 40, 70, 40}, 0.6f);
    else if (sprite && sprite == art.panel)
        image.SetBorder({64, 64, 64, 64}, 0.7f);
    else
        image.SetBorder({32, 32, 32, 32}, 0.9f);
    return image;
}

engine::Label& Text(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                    engine::TextAlign align = engine::TextAlign::Center) {
    Node& node = ui::Stretch(parent, name);
    auto& label = node.AddComponent<engine::Label>(text, size);
    label.SetColor(color);
    label.SetAlign(align);
    label.SetShrinkToFit(true);
    return label;
}

engine::Button& MakeButton(Node& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                           Vec2 size, const Art& art, bool alt = false) {
    Node& node = At(parent, name, anchor, position, size);
    const auto& sprite = alt ? art.buttonAlt : art.button;
    Box(node, art, sprite ? Color{} : (alt ? kWarm : kAccent), sprite);
    auto& label = Text(node, "Text", text, size.y > 90 ? 44.0f : 36.0f, {1, 1, 1, 1});
    label.node().GetComponent<engine::RectTransform>()->SetMargins({16, 8, 16, 8});
    label.SetBold(true);
    label.SetOutline(2, {0, 0, 0, 0.35f});
    return node.AddComponent<engine::Button>();
}

Node& Section(Node& parent, const std::string& name, float top, float height, const Art& art) {
    Node& node = ui::Element(parent, name, kTop, {0, -top}, {1000, height});
    Box(node, art, kCard);
    return node;
}

// On the overlay's own node: counts down in real time (the game is paused) and closes it after 3 s.
class OverlayCountdown : public engine::Component {
public:
    explicit OverlayCountdown(engine::Label* label) : label_(label) {}

protected:
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        for (int left = 3; left > 0; --left) {
            if (auto* l = label_.get()) l->SetText("La partida sigue en pausa… " + std::to_string(left));
            co_await engine::WaitRealSeconds(1.0);
        }
        engine().SetTimeScale(1);
        node().Destroy();
    }
    engine::Ref<engine::Label> label_;
};

void BuildHeader(Node& safe, const Art& art) {
    Node& header = ui::Element(safe, "Encabezado", kTop, {0, -30}, {1000, 210});
    Box(header, art, {0.18f, 0.22f, 0.42f, 0.92f});
    Node& title = ui::Element(header, "Titulo", kTop, {0, -20}, {960, 100});
    auto& t = title.AddComponent<engine::Label>("Gemelas · prueba del motor", 66);
    t.SetBold(true);
    t.SetShrinkToFit(true);
    t.SetOutline(3, {0.05f, 0.05f, 0.15f, 1});
    Node& sub = ui::Element(header, "Subtitulo", kTop, {0, -125}, {960, 64});
    auto& s = sub.AddComponent<engine::Label>("Año del ñandú: acción, canción y pingüinos", 40);
    s.SetColor({1, 0.93f, 0.7f, 1});
    s.SetShrinkToFit(true);
}

void BuildSpriteAndButtons(Node& safe, const Art& art) {
    Node& box = Section(safe, "Botones", 270, 330, art);
    // A card on a stretched, turned frame: the card itself is turned again, so it is sheared.
    Node& frame = ui::Element(box, "Marco", {0, 0.5f}, {200, 0}, {10, 10});
    frame.SetLocalRotation(20);
    frame.SetLocalScale({1.25f, 0.8f, 1});
    Node& card = frame.CreateChild("Carta");
    card.SetLocalRotation(30);
    card.AddComponent<engine::SpriteRenderer>(art.card ? art.card : art.box, Vec2{190, 190})
        .SetColor(art.card ? Color{} : Color{0.3f, 0.5f, 0.95f, 1});

    auto& counter = Text(box, "Contador", "Toques: 0", 40, kInk);
    counter.node().GetComponent<engine::RectTransform>()->SetMargins({420, 20, 40, 250});

    auto& count = MakeButton(box, "BotonContar", "Contar", {1, 1}, {-270, -80}, {440, 120}, art);
    auto& pulse = count.node().AddComponent<engine::Animator>();
    pulse.AddClip(engine::AnimationClip("Quieto", 0));
    pulse.AddClip(engine::AnimationClip("Pulso", 0.35f).Scale("", {{0, {1, 1}}, {0.12f, {1.12f, 1.12f}}, {0.35f, {1, 1}}}));
    pulse.AddTrigger("Pulso", "Pulso");
    auto clicks = std::make_shared<int>(0);
    engine::Ref<engine::Label> counterRef(&counter);
    engine::Ref<engine::Animator> pulseRef(&pulse);
    count.onClick.Add([clicks, counterRef, pulseRef] {
        ++*clicks;
        if (auto* l = counterRef.get()) l->SetText("Toques: " + std::to_string(*clicks));
        if (auto* a = pulseRef.get()) a->SetTrigger("Pulso");
    });

    // Wired in BuildTestScreen, once the panel exists.
    MakeButton(box, "BotonPanel", "Panel", {1, 1}, {-385, -205}, {210, 100}, art, true);
    MakeButton(box, "BotonOverlay", "Pausa", {1, 1}, {-155, -205}, {210, 100}, art, true);
}

void BuildPanel(Node& canvas, const Art& art) {
    // A modal panel: its dimmed full-screen image keeps touches from the screen beneath.
    Node& panel = ui::Stretch(canvas, "Panel");
    panel.AddComponent<engine::Image>(nullptr, Color{0, 0, 0, 0.55f});
    Node& box = At(panel, "Caja", {0.5f, 0.5f}, {0, 0}, {820, 560});
    Box(box, art, {}, art.panel ? art.panel : art.box);
    auto& text = Text(box, "Texto", "Un panel abierto bloquea lo que hay debajo.\nPulsa «Cerrar» para volver.", 44, kInk);
    text.node().GetComponent<engine::RectTransform>()->SetMargins({60, 200, 60, 80});
    auto& close = MakeButton(box, "BotonCerrar", "Cerrar", {0.5f, 0}, {0, 60}, {380, 110}, art);
    engine::Ref<Node> panelRef(&panel);
    close.onClick.Add([panelRef] {
        if (Node* p = panelRef.get()) p->SetActive(false);
    });
    panel.SetActive(false);
}

void BuildToggleAndSlider(Node& safe, const Art& art) {
    Node& box = Section(safe, "Ajustes", 620, 250, art);
    Node& toggleNode = At(box, "Musica", {0, 1}, {100, -75}, {110, 110});
    auto& toggleImage = toggleNode.AddComponent<engine::Image>(art.musicOn ? art.musicOn : art.dot, Color{});
    toggleImage.SetPreserveAspect(true);
    auto& toggle = toggleNode.AddComponent<engine::Toggle>(true);
    auto& toggleText = Text(box, "MusicaTexto", "Música: sí", 42, kInk, engine::TextAlign::Left);
    toggleText.node().GetComponent<engine::RectTransform>()->SetMargins({180, 140, 500, 40});
    if (art.musicOn && art.musicOff) {
        toggle.SetImages(art.musicOn, art.musicOff);
    } else {
        toggleImage.SetColor(kAccent);
    }
    engine::Ref<engine::Label> toggleTextRef(&toggleText);
    engine::Ref<engine::Image> toggleImageRef(&toggleImage);
    const bool art2 = art.musicOn && art.musicOff;
    toggle.onValueChanged.Add([toggleTextRef, toggleImageRef, art2](bool on) {
        if (auto* l = toggleTextRef.get()) l->SetText(on ? "Música: sí" : "Música: no");
        if (auto* i = toggleImageRef.get(); i && !art2) i->SetColor(on ? kAccent : Color{0.6f, 0.6f, 0.6f, 1});
    });

    // A radial fill next to the toggle, driven by the slider as well.
    At(box, "AnilloFondo", {1, 1}, {-100, -75}, {100, 100}).AddComponent<engine::Image>(art.dot, Color{0.85f, 0.87f, 0.93f, 1});
    Node& ring = At(box, "Anillo", {1, 1}, {-100, -75}, {100, 100});
    auto& ringImage = ring.AddComponent<engine::Image>(art.dot, kWarm);
    ringImage.SetType(engine::ImageType::Filled);
    ringImage.SetFillMethod(engine::FillMethod::Radial360);
    ringImage.SetFillOrigin(2);
    ringImage.SetFillAmount(0.4f);
    auto& percent = Text(box, "Porcentaje", "40 %", 40, kInk, engine::TextAlign::Right);
    percent.node().GetComponent<engine::RectTransform>()->SetMargins({500, 140, 180, 40});

    Node& sliderNode = At(box, "Deslizador", {0.5f, 0}, {0, 70}, {860, 40});
    sliderNode.AddComponent<engine::Image>(art.box, Color{0.82f, 0.85f, 0.92f, 1}).SetType(engine::ImageType::Sliced);
    sliderNode.GetComponent<engine::Image>()->SetBorder({32, 32, 32, 32}, 0.6f);
    Node& fill = ui::Stretch(sliderNode, "Relleno");
    auto& fillImage = fill.AddComponent<engine::Image>(art.box, kWarm);
    fillImage.SetType(engine::ImageType::Sliced);
    fillImage.SetBorder({32, 32, 32, 32}, 0.6f);
    fillImage.SetRaycastTarget(false);
    Node& handle = At(sliderNode, "Tirador", {0, 0.5f}, {0, 0}, {84, 84});
    handle.AddComponent<engine::Image>(art.dot, Color{1, 1, 1, 1});
    Node& handleDot = At(handle, "Punto", {0.5f, 0.5f}, {0, 0}, {44, 44});
    handleDot.AddComponent<engine::Image>(art.dot, kWarm).SetRaycastTarget(false);
    auto& slider = sliderNode.AddComponent<engine::Slider>(0.0f, 100.0f, 40.0f);
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    engine::Ref<engine::Image> ringRef(&ringImage);
    engine::Ref<engine::Label> percentRef(&percent);
    slider.onValueChanged.Add([ringRef, percentRef](float v) {
        if (auto* r = ringRef.get()) r->SetFillAmount(v / 100);
        if (auto* p = percentRef.get()) p->SetText(std::to_string(static_cast<int>(v)) + " %");
    });
}

void BuildPages(Node& safe, const Art& art) {
    Node& box = Section(safe, "Paginas", 890, 470, art);
    Node& view = ui::Element(box, "Vista", kTop, {0, -25}, {940, 340});
    view.AddComponent<engine::RectMask>();
    auto& pages = view.AddComponent<engine::PageView>();
    Node& content = ui::Element(view, "Contenido", {0, 0.5f}, {0, 0}, {940, 340});
    const Color colours[4] = {{0.36f, 0.55f, 0.98f, 1}, {0.95f, 0.42f, 0.42f, 1}, {0.31f, 0.76f, 0.55f, 1}, {0.72f, 0.48f, 0.92f, 1}};
    const char* names[4] = {"Animales", "Frutas", "Vehículos", "Música"};
    for (int i = 0; i < 4; ++i) {
        Node& page = content.CreateChild("Pagina" + std::to_string(i + 1));
        page.AddComponent<engine::RectTransform>();
        Node& tile = ui::Stretch(page, "Fondo", {20, 10, 20, 10});
        Box(tile, art, colours[i]);
        auto& big = Text(tile, "Numero", std::to_string(i + 1), 150, {1, 1, 1, 1});
        big.SetBold(true);
        big.node().GetComponent<engine::RectTransform>()->SetMargins({0, 90, 0, 20});
        auto& name = Text(tile, "Nombre", names[i], 50, {1, 1, 1, 1});
        name.node().GetComponent<engine::RectTransform>()->SetMargins({20, 20, 20, 240});
    }
    pages.SetContent(&content);
    pages.SetStartingPage(1);

    Node& dots = At(box, "Indicadores", {0.5f, 0}, {0, 55}, {200, 40});
    auto& dotsLayout = dots.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Horizontal, 20);
    dotsLayout.stretchAcross = false;
    dotsLayout.cellSize = {32, 32};
    dotsLayout.padding = {14, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        Node& dot = ui::Element(dots, "Punto" + std::to_string(i + 1), {0, 0.5f}, {0, 0}, {32, 32});
        dot.AddComponent<engine::Image>(art.dot, kInk).SetRaycastTarget(false);
    }
    pages.SetIndicators(&dots);
    auto& previous = MakeButton(box, "Anterior", "Anterior", {0.5f, 0}, {-300, 55}, {260, 80}, art, true);
    auto& next = MakeButton(box, "Siguiente", "Siguiente", {0.5f, 0}, {300, 55}, {260, 80}, art, true);
    pages.SetButtons(&previous, &next);
}

void BuildYears(Node& safe, const Art& art) {
    Node& box = Section(safe, "Lista", 1380, 420, art);
    auto& chosen = Text(box, "Elegido", "Año: --", 44, kInk, engine::TextAlign::Left);
    chosen.node().GetComponent<engine::RectTransform>()->SetMargins({60, 40, 540, 40});

    Node& view = At(box, "Anios", {1, 0.5f}, {-260, 0}, {420, 360});
    Box(view, art, {0.88f, 0.91f, 0.97f, 1});
    view.AddComponent<engine::RectMask>();
    Node& band = At(view, "Marca", {0.5f, 0.5f}, {0, 0}, {400, 90});
    Box(band, art, {1, 0.85f, 0.4f, 1}).SetRaycastTarget(false);
    auto& list = view.AddComponent<engine::SnapList>();
    Node& content = ui::Element(view, "Contenido", kTop, {0, 0}, {420, 100});
    auto& layout = content.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical);
    layout.cellSize = {0, 90};
    layout.fitContent = true;
    for (int year = 1990; year <= 2024; ++year) {
        Node& entry = content.CreateChild("Anio" + std::to_string(year));
        entry.AddComponent<engine::RectTransform>().SetSize({420, 90});
        entry.AddComponent<engine::Label>(std::to_string(year), 46).SetColor(kInk);
    }
    list.SetContent(&content);
    engine::Ref<engine::Label> chosenRef(&chosen);
    list.onSelectionChanged.Add([chosenRef](int index) {
        if (auto* l = chosenRef.get()) l->SetText("Año: " + std::to_string(1990 + index));
    });
    list.MoveTo(2024 - 1990 - 10);
}

}  // namespace

void BuildTestScreen(Node& root) {
    auto art = std::make_shared<Art>();
    auto& camera = engine::Engine::Current().camera();
    camera.backgroundColor = {0.42f, 0.62f, 0.93f, 1};

    Node& canvas = ui::AddCanvas(root, "MainCanvas");
    Node& bg = ui::Stretch(canvas, "Fondo");
    bg.AddComponent<engine::Image>(art->background, art->background ? Color{} : Color{0.42f, 0.62f, 0.93f, 1})
        .SetRaycastTarget(false);
    Node& safe = ui::Stretch(canvas, "SafeArea");
    safe.AddComponent<engine::SafeArea>();

    BuildHeader(safe, *art);
    BuildSpriteAndButtons(safe, *art);
    BuildToggleAndSlider(safe, *art);
    BuildPages(safe, *art);
    BuildYears(safe, *art);
    BuildPanel(canvas, *art);

    // The buttons that open the panel and the overlay, wired once both exist.
    engine::Ref<Node> panel(canvas.Find("Panel"));
    canvas.Find("SafeArea/Botones/BotonPanel")->GetComponent<engine::Button>()->onClick.Add([panel] {
        if (Node* p = panel.get()) p->SetActive(true);
    });
    canvas.Find("SafeArea/Botones/BotonOverlay")->GetComponent<engine::Button>()->onClick.Add([art] {
        auto& engine = engine::Engine::Current();
        engine.SetTimeScale(0);
        Node& overlay = engine::OpenOverlay(engine, "Pausa", {0.05f, 0.05f, 0.12f, 0.8f});
        Node& box = At(overlay, "Caja", {0.5f, 0.5f}, {0, 0}, {860, 420});
        Box(box, *art, {}, art->panel ? art->panel : art->box);
        auto& label = Text(box, "Texto", "", 46, kInk);
        label.node().GetComponent<engine::RectTransform>()->SetMargins({50, 50, 50, 50});
        overlay.AddComponent<OverlayCountdown>(&label);
        Node& spin = At(box, "Estrella", {0.5f, 1}, {0, 0}, {150, 150});
        spin.AddComponent<engine::Image>(art->star ? art->star : art->dot, art->star ? Color{} : kWarm).SetPreserveAspect(true);
        auto& anim = spin.AddComponent<engine::Animator>();
        anim.AddClip(engine::AnimationClip("Giro", 1.2f, true).Rotation("", {{0, 0}, {1.2f, -360}}));
    });

    // Something for the board's own touch query to find when no panel is open.
    auto& box = root.CreateChild("Box");
    box.AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
}

}  // namespace app
