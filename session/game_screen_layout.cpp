#include "session/game_screen_layout.h"

#include "board/board_layout.h"
#include "board/tablero_fichas.h"
#include "engine/core/engine.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "platform/i18n/localization.h"
#include "util/camera_aspect.h"
#include "util/camera_background.h"

#include <algorithm>
#include <cmath>

namespace session {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr float kAltoArteBoton = 150;     // button.png
constexpr float kBordeArteBoton = 60;     // its rounded ends, texture pixels
constexpr float kBordeArtePanel = 64;     // panel.png
constexpr float kMaxCarta = 270;          // a card is never drawn wider than this (canvas units)
constexpr float kRellenoTablero = 18;     // room between the board and its backdrop's edge
constexpr float kAnchoBotonEncabezado = 160;

engine::TexturePtr Redondeado() { return engine::RoundedRectTexture(96, 32); }

engine::Image& Caja(Node& node, engine::Color color, float borderScale = 0.9f) {
    auto& image = node.AddComponent<engine::Image>(Redondeado(), color);
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({32, 32, 32, 32}, borderScale);
    return image;
}

// A child centred `position` away from `anchor` of the parent.
Node& Centrado(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& node = ui::Element(parent, name, anchor, position, size);
    node.GetComponent<engine::RectTransform>()->SetPivot(kCentro);
    return node;
}

// Panels fade in and their box pops; in real time, as the pause panel opens at time scale 0.
void Aparecer(Node& panel) {
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.SetRealTime(true);
    animator.AddClip(engine::AnimationClip("Aparecer", 0.22f)
                         .Alpha("", {{0, 0}, {0.16f, 1}})
                         .Scale("Caja", {{0, {0.86f, 0.86f}}, {0.16f, {1.04f, 1.04f}}, {0.22f, {1, 1}}}));
}

}  // namespace

engine::TexturePtr Arte(const std::string& name) {
    engine::TexturePtr texture = engine::LoadTexture(name);
    return texture ? texture : Redondeado();
}

engine::Label& Texto(Node& parent, const std::string& name, const std::string& text, float fontSize,
                     engine::Color color, engine::TextAlign align) {
    Node& node = ui::Stretch(parent, name);
    auto& label = node.AddComponent<engine::Label>(text, fontSize);
    label.SetColor(color);
    label.SetAlign(align);
    label.SetShrinkToFit(true);
    return label;
}

engine::Label& TextoLocalizado(Node& parent, const std::string& name, const std::string& key, float fontSize,
                               engine::Color color, engine::TextAlign align) {
    engine::Label& label = Texto(parent, name, i18n::Localization::Instance().Text(key), fontSize, color, align);
    label.node().AddComponent<i18n::LocalizedLabel>(key);
    return label;
}

engine::Button& BotonTexto(Node& parent, const std::string& name, const std::string& textKey, Vec2 anchor,
                           Vec2 position, Vec2 size, EstiloBoton estilo) {
    Node& node = Centrado(parent, name, anchor, position, size);
    auto& image = node.AddComponent<engine::Image>(Arte(estilo == EstiloBoton::Verde ? "UI/button" : "UI/button_alt"));
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({kBordeArteBoton, kBordeArteBoton, kBordeArteBoton, kBordeArteBoton}, size.y / kAltoArteBoton);
    engine::Label& label = TextoLocalizado(node, "Texto", textKey, size.y * 0.36f, estilo::kBlanco);
    // The art's face sits above its shadow: lift the caption onto it.
    label.node().GetComponent<engine::RectTransform>()->SetMargins({28, size.y * 0.16f, 28, 4});
    label.SetBold(true);
    label.SetOutline(2, {0, 0, 0, 0.25f});
    return node.AddComponent<engine::Button>();
}

engine::Button& BotonIcono(Node& parent, const std::string& name, const std::string& icon, Vec2 anchor,
                           Vec2 position, Vec2 size) {
    Node& node = Centrado(parent, name, anchor, position, size);
    node.AddComponent<engine::Image>(Arte(icon)).SetPreserveAspect(true);
    return node.AddComponent<engine::Button>();
}

PanelModal Panel(Node& canvas, const std::string& name, const std::string& titleKey, Vec2 boxSize) {
    PanelModal out;
    Node& panel = ui::Stretch(canvas, name);
    panel.AddComponent<engine::Image>(nullptr, estilo::kVelo);  // takes every touch
    panel.AddComponent<engine::CanvasGroup>();
    Node& caja = Centrado(panel, "Caja", kCentro, {0, 0}, boxSize);
    auto& fondo = caja.AddComponent<engine::Image>(Arte("UI/panel"));
    fondo.SetType(engine::ImageType::Sliced);
    fondo.SetBorder({kBordeArtePanel, kBordeArtePanel, kBordeArtePanel, kBordeArtePanel}, 1);
    Node& titulo = ui::Element(caja, "Titulo", {0.5f, 1}, {0, -52}, {boxSize.x - 120, 110});
    titulo.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto& label = titulo.AddComponent<engine::Label>(i18n::Localization::Instance().Text(titleKey), 76);
    titulo.AddComponent<i18n::LocalizedLabel>(titleKey);
    label.SetBold(true);
    label.SetColor(estilo::kTinta);
    label.SetShrinkToFit(true);
    Aparecer(panel);
    panel.SetActive(false);
    out.panel = &panel;
    out.caja = &caja;
    out.titulo = &label;
    return out;
}

GameScreenLayout BuildGameScreen(Node& root, const std::string& controllerName) {
    auto& eng = engine::Engine::Current();
    GameScreenLayout out;
    out.root = &root;

    // Camera and background. The camera keeps the screen's own shape so world units stay
    // square and the cards with them.
    Node& camara = root.CreateChild("Camara");
    Node& fondo = root.CreateChild("Fondo");
    fondo.AddComponent<engine::SpriteRenderer>(Arte("UI/background"), Vec2{5.625f, 10});
    auto& aspect = camara.AddComponent<util::CameraAspect>();
    aspect.wantedAspect =
        static_cast<float>(eng.camera().screenWidth()) / static_cast<float>(std::max(1, eng.camera().screenHeight()));
    camara.AddComponent<util::CameraBackground>().BackGround = &fondo;
    out.fondo = &fondo;

    // The board's canvas comes before the controller (and so before the boards).
    Node& canvasTablero = ui::AddCanvas(root, "CanvasTablero");
    Node& safeTablero = ui::Stretch(canvasTablero, "SafeArea");
    safeTablero.AddComponent<engine::SafeArea>();
    const float top = estilo::kMargen + estilo::kAltoEncabezado + estilo::kSeparacionTablero;
    Node& area = ui::Stretch(safeTablero, "AreaTablero", {estilo::kMargen, estilo::kMargen + 8, estilo::kMargen, top});
    Node& contenedor = ui::Stretch(area, "ContenedorTablero", {kRellenoTablero, kRellenoTablero, kRellenoTablero, kRellenoTablero});
    Node& mesa = ui::Stretch(contenedor, "Mesa", {-kRellenoTablero, -kRellenoTablero, -kRellenoTablero, -kRellenoTablero});
    Caja(mesa, estilo::kMesa, 1.2f).SetRaycastTarget(false);
    out.areaTablero = &area;
    out.contenedorTablero = &contenedor;

    out.controller = &root.CreateChild(controllerName);

    Node& canvas = ui::AddCanvas(root, "MainCanvas");
    Node& safe = ui::Stretch(canvas, "SafeArea");
    safe.AddComponent<engine::SafeArea>();
    Node& encabezado = safe.CreateChild("Encabezado");
    auto& rt = encabezado.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -estilo::kMargen});
    rt.SetSizeDelta({-2 * estilo::kMargen, estilo::kAltoEncabezado});
    Caja(encabezado, estilo::kEncabezado, 1.4f);

    engine::Button& pausa = BotonIcono(encabezado, "BotonPausa", "UI/pause", {0, 0.5f}, {kAnchoBotonEncabezado / 2 + 14, 0},
                                       {150, 150});
    Node& marcadores = ui::Stretch(encabezado, "Marcadores",
                                   {kAnchoBotonEncabezado + 22, 20, kAnchoBotonEncabezado + 22, 20});
    Node& lupa = Centrado(encabezado, "Booster_Lupa", {1, 0.5f}, {-kAnchoBotonEncabezado / 2 - 14, 0}, {150, 150});
    lupa.AddComponent<engine::Image>(Arte("UI/magnifier")).SetPreserveAspect(true);

    out.mainCanvas = &canvas;
    out.safeArea = &safe;
    out.encabezado = &encabezado;
    out.marcadores = &marcadores;
    out.botonPausa = &pausa;
    out.boosterLupa = &lupa;
    return out;
}

Marcador AgregarMarcador(const GameScreenLayout& layout, const std::string& name, const std::string& titleKey,
                         const std::string& valor, float width) {
    Node& fila = *layout.marcadores;
    Marcador out;
    Node& caja = fila.CreateChild(name);
    caja.AddComponent<engine::RectTransform>();
    Caja(caja, estilo::kCajaMarcador, 0.8f).SetRaycastTarget(false);
    out.caja = &caja;

    engine::Label& titulo = TextoLocalizado(caja, "Titulo", titleKey, 34, {1, 1, 1, 0.82f});
    titulo.node().GetComponent<engine::RectTransform>()->SetMargins({10, 100, 10, 12});
    out.titulo = &titulo;
    engine::Label& numero = Texto(caja, "Valor", valor, 70, estilo::kBlanco);
    numero.node().GetComponent<engine::RectTransform>()->SetMargins({10, 12, 10, 62});
    numero.SetBold(true);
    numero.SetOutline(3, {0.1f, 0.05f, 0.3f, 0.45f});
    out.valor = &numero;

    // Share the row: fixed widths where asked, the rest evenly.
    constexpr float kHueco = 14;
    const std::size_t n = fila.childCount();
    for (std::size_t i = 0; i < n; ++i) {
        auto* r = fila.child(i)->GetComponent<engine::RectTransform>();
        if (!r) continue;
        const float a = static_cast<float>(i) / static_cast<float>(n);
        const float b = static_cast<float>(i + 1) / static_cast<float>(n);
        r->SetAnchors({a, 0}, {b, 1});
        r->SetPivot(kCentro);
        r->SetAnchoredPosition({0, 0});
        r->SetSizeDelta({-kHueco, 0});
    }
    if (width > 0) {
        auto* r = caja.GetComponent<engine::RectTransform>();
        const float cx = (static_cast<float>(n) - 0.5f) / static_cast<float>(n);
        r->SetAnchors({cx, 0}, {cx, 1});
        r->SetSizeDelta({width, 0});
    }
    return out;
}

Node& AgregarTablero(Node& controller, std::unique_ptr<Node> tablero) {
    Node& parent = controller.parent() ? *controller.parent() : controller;
    Node& added = parent.AddChild(std::move(tablero));
    if (&parent != &controller) added.SetSiblingIndex(controller.siblingIndex() + 1);
    return added;
}

void AjustarContenedor(Node& contenedor, const board::TableroFichas& tablero, int filas, int columnas,
                       float giroGrados) {
    auto* rt = contenedor.GetComponent<engine::RectTransform>();
    auto* areaRt = contenedor.parent() ? contenedor.parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !areaRt || filas < 1 || columnas < 1) return;
    float carta = 1;
    if (const Node* plantilla = tablero.fichaPlantilla.get()) {
        const Node* cara = plantilla->Find("Imagen");
        if (!cara) cara = plantilla;
        if (const auto* sprite = cara->GetComponent<engine::SpriteRenderer>())
            carta = sprite->size().x * cara->localScale().x * plantilla->localScale().x;
    }
    if (carta <= 0) carta = 1;
    const Vec2 tamanio = board::BoardSize(columnas, filas, carta, tablero.EspacioCartas);
    const Vec2 area = areaRt->size();
    const engine::Rect libre{0, 0, area.x - 2 * kRellenoTablero, area.y - 2 * kRellenoTablero};
    engine::Rect fit = board::FitAspect(libre, tamanio);
    // A board that turns by a quarter turn (or any angle but half turns) stands on its side at
    // times: size it so that it also fits the area that way.
    if (giroGrados > 0 && std::fmod(giroGrados, 180.0f) != 0.0f && tamanio.x != tamanio.y) {
        const engine::Rect deLado = board::FitAspect(libre, {tamanio.y, tamanio.x});
        const float escalaDeLado = deLado.w / tamanio.y;
        if (escalaDeLado < fit.w / tamanio.x) fit = {fit.x, fit.y, tamanio.x * escalaDeLado, tamanio.y * escalaDeLado};
    }
    // Few large cards: keep them at a size a hand expects rather than filling the screen.
    const float escala = fit.w / tamanio.x * carta;
    if (escala > kMaxCarta) {
        fit.w *= kMaxCarta / escala;
        fit.h *= kMaxCarta / escala;
    }
    rt->Place(kCentro, {0, 0}, {fit.w, fit.h});
}

std::string Numero(int value) { return std::to_string(value); }

}  // namespace session
