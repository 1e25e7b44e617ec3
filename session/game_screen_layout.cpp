/*
 * Builds the node tree that game screens share and fits the board's container to the board about
 * to be dealt. BuildGameScreen comes first: it returns plain pointers into a tree that the root
 * owns, and the other functions work on nodes of that tree. AgregarMarcador fills the header row,
 * LadoMaximoCarta and AjustarContenedor measure the area that holds the container, and
 * AgregarTablero inserts the board next to the controller. Sibling order decides what draws over
 * what, so the order in which the children are created matters.
 */
#include "session/game_screen_layout.h"

#include "board/board_layout.h"
#include "board/tablero_fichas.h"
#include "engine/core/engine.h"
#include "engine/render/scene_walk.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_rect.h"
#include "session/mesa_tablero.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "util/camera_aspect.h"
#include "util/camera_background.h"

#include <algorithm>
#include <cmath>

namespace session {

using engine::Node;
using engine::Vec2;

GameScreenLayout BuildGameScreen(Node& root, const std::string& controllerName) {
    auto& eng = engine::Engine::Current();
    const ui::Style& s = ui::style();
    GameScreenLayout out;
    out.root = &root;

    // Camera and background. The camera keeps the screen's own shape so world units stay
    // square and the cards with them.
    Node& camara = root.CreateChild("Camara");
    Node& fondo = root.CreateChild("Fondo");
    fondo.AddComponent<engine::SpriteRenderer>(ui::Arte(s.art.background), Vec2{5.625f, 10});
    auto& aspect = camara.AddComponent<util::CameraAspect>();
    // The casts keep the fraction (1080 by 1920 gives 0.5625), and a height of 0 counts as 1 so
    // the division stays defined.
    aspect.wantedAspect =
        static_cast<float>(eng.camera().screenWidth()) / static_cast<float>(std::max(1, eng.camera().screenHeight()));
    camara.AddComponent<util::CameraBackground>().BackGround = &fondo;

    // The board's canvas comes before the controller (and so before the boards).
    const float m = s.spacing.margin, pad = s.spacing.boardPadding, e = s.spacing.boardEdge;
    Node& canvasTablero = ui::ScreenCanvas(root, "CanvasTablero");
    // Margins run left, bottom, right, top; only the top one has to clear the header, so it adds
    // the outer margin, the bar and the gap below it.
    const float top = m + s.spacing.headerHeight + s.spacing.boardGap;
    Node& area = ui::Fill(*canvasTablero.Find("SafeArea"), "AreaTablero", {e, e, e, top});
    Node& contenedor = ui::Fill(area, "ContenedorTablero", {pad, pad, pad, pad});
    // The negative margins cancel the container's padding, so the tray covers exactly AreaTablero
    // until AjustarContenedor shapes it to a board.
    Node& mesa = ui::Fill(contenedor, "Mesa", {-pad, -pad, -pad, -pad});
    ui::Rounded(mesa, s.colors.table, 38);
    mesa.AddComponent<MesaTablero>();
    out.areaTablero = &area;
    out.contenedorTablero = &contenedor;

    // Created between the two canvases: a board inserted right after this node draws over the tray
    // but under the header and the panels.
    out.controller = &root.CreateChild(controllerName);

    Node& canvas = ui::ScreenCanvas(root);
    Node& safe = *canvas.Find("SafeArea");
    Node& encabezado = ui::Pinned(safe, "Encabezado", {0.5f, 1}, {0, s.spacing.headerHeight}, {0, -m});
    auto* rt = encabezado.GetComponent<engine::RectTransform>();
    // Stretched anchors make the width follow the safe area; the size delta is then a difference,
    // so -2 * m leaves one margin free on each side.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetSizeDelta({-2 * m, s.spacing.headerHeight});
    ui::Rounded(encabezado, s.colors.header, 44, true);

    // The pause button and the hint button's place sit at the ends, the displays between
    // them. The pause button's action plays the button sound (the back key reaches it too).
    const float boton = s.sizes.iconButton, borde = (s.spacing.headerHeight - boton) / 2;
    out.botonPausa = &ui::IconButton(encabezado, "BotonPausa", s.art.pause, boton, ui::Sound::Silent);
    out.botonPausa->node().GetComponent<engine::RectTransform>()->Place({0, 0.5f}, {borde, 0}, {boton, boton});
    Node& lupa = ui::Pinned(encabezado, "Booster_Lupa", {1, 0.5f}, {boton, boton}, {-borde, 0});
    ui::Picture(lupa, ui::Arte(s.art.magnifier)).SetPreserveAspect(true);
    // The button plus an equal gap on both sides, which works out to the header's height: a bar of
    // 120 with a button of 88 has gaps of 16 and keeps 120 free at each end.
    const float lado = boton + 2 * borde;
    Node& marcadores = ui::Fill(encabezado, "Marcadores", {lado, 20, lado, 20});
    ui::MakeRow(marcadores, ui::Flow().Stretch().Expand());

    out.mainCanvas = &canvas;
    out.safeArea = &safe;
    out.encabezado = &encabezado;
    out.marcadores = &marcadores;
    out.boosterLupa = &lupa;
    return out;
}

// Call after BuildGameScreen, since the box goes into its Marcadores row. The returned pointers
// refer to nodes owned by the screen and last only as long as they do.
Marcador AgregarMarcador(const GameScreenLayout& layout, const std::string& name, const std::string& titleKey,
                         const std::string& valor) {
    const ui::Style& s = ui::style();
    Marcador out;
    Node& caja = ui::Box(*layout.marcadores, name, {100, 100});
    ui::Rounded(caja, s.colors.displayBox, 28);
    out.caja = &caja;
    // The large bottom margin keeps the caption in the upper part of the box, while the value's
    // top margin of 62 keeps it below.
    out.titulo = &ui::LocalizedText(caja, "Titulo", titleKey, s.fonts.small, s.colors.onDark, engine::TextAlign::Center,
                                    {10, 100, 10, 12});
    out.valor = &ui::Text(caja, "Valor", valor, s.fonts.display, s.colors.white, engine::TextAlign::Center,
                          {10, 12, 10, 62});
    out.valor->SetBold(true);
    out.valor->SetOutline(3, {0.1f, 0.05f, 0.3f, 0.45f});
    return out;
}

// Takes ownership of the board and returns it at its place in the tree. A controller without a
// parent gets the board as its own child instead.
Node& AgregarTablero(Node& controller, std::unique_ptr<Node> tablero) {
    Node& parent = controller.parent() ? *controller.parent() : controller;
    Node& added = parent.AddChild(std::move(tablero));
    // AddChild alone does not put the board beside the controller; the index moves it there, ahead
    // of MainCanvas, so the header stays on top.
    if (&parent != &controller) added.SetSiblingIndex(controller.siblingIndex() + 1);
    return added;
}

// Measures the parent area, not the container, because AjustarContenedor resizes the container for
// each board. Spacing and padding are left out, so the result is an upper bound.
int LadoMaximoCarta(const Node& contenedor, int filas, int columnas) {
    const Node* area = contenedor.parent();
    const auto rect = area ? engine::UiRect(*area) : std::nullopt;
    if (!rect || filas < 1 || columnas < 1) return 0;
    // Transforming the edges as vectors ignores the node's position, and taking their length gives
    // pixels even under rotation.
    const engine::Affine2D toScreen = engine::NodeToScreen(engine::Engine::Current(), *area);
    const float w = toScreen.ApplyVector({rect->w, 0}).Length(), h = toScreen.ApplyVector({0, rect->h}).Length();
    const float c = static_cast<float>(columnas), f = static_cast<float>(filas);
    // Best fit of both orientations. An area of 1000 by 1400 pixels with 2 columns and 3 rows
    // gives min(500, 466.7) upright and min(333.3, 700) on its side, so 466.7, rounded up to 467.
    const float lado = std::max(std::min(w / c, h / f), std::min(w / f, h / c));
    return std::max(0, static_cast<int>(std::ceil(lado)));
}

// Needs an area that already has its final size, so changes to the area's margins must come first.
// Without the transforms or any cells it leaves the layout as it is.
void AjustarContenedor(Node& contenedor, const board::TableroFichas& tablero, const board::Grid<int>& celdas,
                       float giroGrados) {
    auto* rt = contenedor.GetComponent<engine::RectTransform>();
    auto* areaRt = contenedor.parent() ? contenedor.parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !areaRt || celdas.empty()) return;
    float carta = 1;
    if (const Node* plantilla = tablero.fichaPlantilla.get()) {
        // The face may be a child of the template with its own scale; the width found here is the
        // unit in which the card spacing is converted below.
        const Node* cara = plantilla->Find("Imagen");
        if (!cara) cara = plantilla;
        if (const auto* sprite = cara->GetComponent<engine::SpriteRenderer>())
            carta = sprite->size().x * cara->localScale().x * plantilla->localScale().x;
    }
    // The width is a divisor further down, so zero or less falls back to 1.
    if (carta <= 0) carta = 1;
    const ui::Style& s = ui::style();
    const board::BoardPlacement lugar = board::PlaceBoard(areaRt->size(), celdas.columns(), celdas.rows(), carta,
                                                          tablero.EspacioCartas, giroGrados, s.spacing.boardPadding,
                                                          s.sizes.maxCard);
    const engine::Rect& b = lugar.board;
    rt->Place({0.5f, 0.5f}, {0, 0}, {b.w, b.h});  // the placement is centred in the area
    if (Node* mesa = contenedor.Find("Mesa")) {
        const engine::Rect& t = lugar.tray;
        // Each margin is the distance from the board's edge to the tray's; a tray reaching beyond
        // the board gets negative margins.
        if (auto* mesaRt = mesa->GetComponent<engine::RectTransform>())
            mesaRt->SetMargins({t.x - b.x, t.y - b.y, (b.x + b.w) - (t.x + t.w), (b.y + b.h) - (t.y + t.h)});
        // Spacing is scaled from template units to the placed card: a template 2 wide with spacing
        // 0.2, placed at 200, gives 20.
        if (auto* forma = mesa->GetComponent<MesaTablero>())
            forma->Ajustar(celdas, lugar, lugar.card / carta * tablero.EspacioCartas, giroGrados > 0);
    }
}

}  // namespace session
