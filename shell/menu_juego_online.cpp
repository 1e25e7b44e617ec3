/*
 * Builds the online game menu, which shows the player's tickets and a message and leads to the
 * tickets panel or back to the main menu. The builder lays out the nodes first and adds the
 * controller last. On waking, the controller looks up its label, panel and buttons by path and
 * subscribes to the clicks. The ticket count is read from the global data whenever it is shown, so
 * no copy of it is kept here.
 */
#include "shell/menu_juego_online.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "shell/menu_tickets.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {
// Paths from the screen's root; they must match the node names used in the builder below.
constexpr const char* kContenido = "MainCanvas/SafeArea/Contenido";
constexpr float kAncho = 960;
}  // namespace

void MenuJuegoOnline::Awake() {
    // The controller sits directly under the root, so its parent is where the paths start.
    const engine::Node& root = *node().parent();
    txtTickets_ = &ui::Require<engine::Label>(root, std::string(kContenido) + "/Tickets/Icono/Valor");
    auto& tickets = ui::Require<MenuTickets>(root, "MainCanvas/MenuTickets");
    panelTickets_ = &ui::Require<ui::ModalPanel>(root, "MainCanvas/MenuTickets");
    // The callback is stored in the tickets panel, so it holds a handle and does nothing once this
    // menu is gone.
    engine::Ref<MenuJuegoOnline> self(this);
    tickets.SetRewardCallback([self] {
        if (MenuJuegoOnline* menu = self.get()) menu->MostrarTickets();
    });
    auto& abrir = ui::Require<ui::GameButton>(root, std::string(kContenido) + "/BotonTickets");
    auto& menu = ui::Require<ui::GameButton>(root, std::string(kContenido) + "/BotonMenu");
    auto& volver = ui::Require<ui::GameButton>(root, std::string(kContenido) + "/Encabezado/BotonVolver");
    subs_.Add(abrir, abrir.onClick, [this] { AbrirTickets(); });
    subs_.Add(menu, menu.onClick, [this] { Volver(); });
    subs_.Add(volver, volver.onClick, [this] { Volver(); });
    // Replaces the "0" the label was built with; later the reward callback repeats it.
    MostrarTickets();
}

void MenuJuegoOnline::Update() {
    // Back closes the tickets panel if it is open and leaves the screen only when it is not, so it
    // takes two presses to leave from the open panel.
    if (!engine().input().backPressed()) return;
    ui::ModalPanel* panel = panelTickets_.get();
    if (panel && panel->shown())
        panel->Hide();
    else
        Volver();
}

void MenuJuegoOnline::AbrirTickets() {
    if (ui::ModalPanel* panel = panelTickets_.get()) panel->Show();
}

void MenuJuegoOnline::Volver() { ui::SceneParam::Load(ui::screen::kMenu); }

void MenuJuegoOnline::MostrarTickets() {
    if (engine::Label* label = txtTickets_.get()) label->SetText(std::to_string(data::GlobalDataManager::Tickets()));
}

void MenuJuegoOnline::ExposeState(nlohmann::json& state) const {
    state["Tickets"] = data::GlobalDataManager::Tickets();
    const ui::ModalPanel* panel = panelTickets_.get();
    state["MenuTickets"] = panel && panel->shown();
}

void BuildJuegoOnlineMenu(engine::Node& root) {
    const ui::Style& s = ui::style();
    engine::Node& canvas = ui::ScreenCanvas(root);
    engine::Node& fondo = ui::Fill(canvas, "Fondo");
    ui::Picture(fondo, ui::Arte(s.art.background));
    // First among its siblings, so the background is drawn behind the rest of the canvas.
    fondo.SetSiblingIndex(0);

    engine::Node& contenido = ui::Column(*canvas.Find("SafeArea"), "Contenido", {kAncho, 0},
                                         ui::Flow().Gap(s.spacing.wideGap * 2).Fit());
    engine::Node& encabezado = ui::Row(contenido, "Encabezado", {kAncho, s.sizes.iconButton}, ui::Flow().Gap(s.spacing.wideGap));
    ui::IconButton(encabezado, "BotonVolver", s.art.back, s.sizes.iconButton, ui::Sound::Delayed);
    // The title takes what two icon-sized boxes and the two gaps leave of the 960, so the row is
    // filled exactly.
    ui::LocalizedTextOn(ui::Box(encabezado, "Titulo", {kAncho - s.sizes.iconButton * 2 - s.spacing.wideGap * 2, s.sizes.titleHeight}),
                        "Online.Titulo", s.fonts.title, s.colors.white)
        .SetBold(true);
    ui::Box(encabezado, "Hueco", {s.sizes.iconButton, s.sizes.iconButton});  // keeps the title centred

    engine::Node& tickets = ui::Column(contenido, "Tickets", {kAncho, 0}, ui::Flow().Gap(s.spacing.gap).Fit());
    engine::Node& icono = ui::Box(tickets, "Icono", {240, 240});
    // A radius of 120 on a box of 240 makes a full circle.
    ui::Rounded(icono, s.colors.gold, 120);
    ui::Text(icono, "Valor", "0", s.fonts.countdown * 0.6f, s.colors.white).SetBold(true);
    ui::LocalizedTextOn(ui::Box(tickets, "Texto", {kAncho, 80}), "Online.TusTickets", s.fonts.heading, s.colors.white);

    engine::Node& mensaje = ui::Box(contenido, "Mensaje", {kAncho, 330});
    ui::Rounded(mensaje, s.colors.header, 40);
    ui::LocalizedText(mensaje, "Texto", "Online.NoDisponible", s.fonts.body, s.colors.white, engine::TextAlign::Center,
                      {s.spacing.panelPadding, s.spacing.wideGap, s.spacing.panelPadding, s.spacing.wideGap});

    ui::TextButton(contenido, "BotonTickets", "Online.Tickets", s.sizes.mainButton);
    ui::TextButton(contenido, "BotonMenu", "Online.Menu", s.sizes.mainButton, ui::Look::Other, ui::Sound::Delayed);

    BuildMenuTickets(canvas);
    // Must stay last: `Awake` requires the nodes built above, the tickets panel included.
    root.CreateChild(MenuJuegoOnline::kNombreNodo).AddComponent<MenuJuegoOnline>();
}

}  // namespace shell
