/*
 * Builds the node trees of the splash screen and the first-open screen in code. Each builder
 * starts with the camera and background, lays out the canvas, and then adds a control node whose
 * component is given references to the widgets made before it. The screens' behaviour lives in
 * those components; here they are only created and connected. The order therefore matters: a
 * widget has to exist before the controller field or button handler that refers to it is filled
 * in.
 */
#include "shell/startup_screens.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/snap_scroll.h"
#include "engine/ui/sprite_renderer.h"
#include "services/consent_form_view.h"
#include "services/consent_manager.h"
#include "shell/first_open_menu.h"
#include "shell/splash_screen.h"
#include "shell/ui_update_app.h"
#include "shell/update_manager.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "util/barra.h"
#include "util/camera_aspect.h"
#include "util/camera_background.h"

#include <algorithm>

namespace shell {
namespace {

constexpr engine::Vec2 kBarra{820, 64};
constexpr engine::Vec2 kEntrada{420, 110};
// Sets the list's height: 5 entries of 110 make 550. An odd count leaves one row in the middle for
// the band.
constexpr int kEntradasVisibles = 5;

// The camera keeps the screen's shape and the background covers it, as on the game screens.
void Fondo(engine::Node& root) {
    auto& eng = engine::Engine::Current();
    engine::Node& camara = root.CreateChild("Camara");
    engine::Node& fondo = root.CreateChild("Fondo");
    fondo.AddComponent<engine::SpriteRenderer>(ui::Arte(ui::style().art.background), engine::Vec2{5.625f, 10});
    // The height is raised to at least 1 so that the division holds even if the camera reports 0.
    // A screen of 1080 by 1920 gives 0.5625, the same shape as the 5.625 by 10 background.
    camara.AddComponent<util::CameraAspect>().wantedAspect =
        static_cast<float>(eng.camera().screenWidth()) / static_cast<float>(std::max(1, eng.camera().screenHeight()));
    camara.AddComponent<util::CameraBackground>().BackGround = &fondo;
}

engine::Label& Titulo(engine::Node& parent, float ancho) {
    const ui::Style& s = ui::style();
    engine::Label& titulo = ui::TextOn(ui::Box(parent, "Titulo", {ancho, 220}), "Gemelas", s.fonts.countdown, s.colors.gold);
    titulo.SetBold(true);
    return titulo;
}

// Connects a button to a component's method through a Ref, so a press after the component is gone
// does nothing. The handler copies the Ref and the method pointer, and needs nothing from the
// builder once it has returned.
template <class C>
void Bind(engine::Button& button, engine::Ref<C> ref, void (C::*action)()) {
    button.onClick.Add([ref, action] {
        if (C* c = ref.get()) (c->*action)();
    });
}

}  // namespace

void BuildSplashScreen(engine::Node& root) {
    const ui::Style& s = ui::style();
    Fondo(root);
    engine::Node& canvas = ui::ScreenCanvas(root);
    engine::Node& contenido = ui::Column(*canvas.Find("SafeArea"), "Contenido", {kBarra.x, 400},
                                         ui::Flow().Gap(s.spacing.wideGap * 2).Fit());
    Titulo(contenido, kBarra.x);
    engine::Node& barraNode = ui::Box(contenido, "Barra", kBarra);
    // A corner radius of half the height, 64 / 2 = 32, makes the bar's ends fully round.
    ui::Rounded(barraNode, s.colors.header, kBarra.y / 2);
    engine::Image& relleno = ui::Picture(ui::Fill(barraNode, "Relleno", {14, 14, 14, 14}), nullptr, s.colors.gold);
    // The image shows only the share given by its fill amount. It starts at 0 so the bar is empty
    // until SplashScreen sends values through Barra, which gets this image as its Content.
    relleno.SetType(engine::ImageType::Filled);
    relleno.SetFillMethod(engine::FillMethod::Horizontal);
    relleno.SetFillAmount(0);
    auto& barra = barraNode.AddComponent<util::Barra>();
    barra.Content = &relleno;
    ui::LocalizedTextOn(ui::Box(contenido, "Cargando", {kBarra.x, 80}), "Splash.Cargando", s.fonts.body, s.colors.white);

    // Built before the control node because UpdateManager is given this panel's node as its
    // MenuUpdate.
    UIUpdateApp& panel = BuildUpdatePanel(canvas);


    engine::Node& control = root.CreateChild("SplashScreen");
    // Must sit on the same node as SplashScreen, whose Start looks it up with GetComponent; on
    // another node it would not be found and the update check would be skipped.
    auto& update = control.AddComponent<UpdateManager>(BuildUpdateFlowView);
    update.MenuUpdate = &panel.node();
    auto& consent = control.AddComponent<services::ConsentManager>(services::BuildConsentFormView);
    auto& splash = control.AddComponent<SplashScreen>();
    // The bar and the consent manager are handed over here because SplashScreen, unlike with
    // updateManager, does not look them up itself.
    splash.progress = &barra;
    splash.ConsentManager = &consent;

    // The player data starts loading as the screen opens; a second opening's manager removes
    // itself and the first one goes on. Last of the root's children: the manager moves its
    // node to the long-lived objects while the screen is being woken.
    root.CreateChild("GlobalDataContainer").AddComponent<data::GlobalDataManager>();
}

void BuildFirstOpenScreen(engine::Node& root) {
    const ui::Style& s = ui::style();
    Fondo(root);
    engine::Node& canvas = ui::ScreenCanvas(root);
    const float ancho = 900;
    engine::Node& contenido = ui::Column(*canvas.Find("SafeArea"), "Contenido", {ancho, 1200},
                                         ui::Flow().Gap(s.spacing.wideGap).Fit());
    engine::Node& caja = ui::Column(contenido, "Caja", {ancho, 800},
                                    ui::Flow().Gap(s.spacing.wideGap).Pad(s.spacing.panelPadding).Fit());
    ui::Sliced(caja, s.art.panel, s.metrics.panelBorder);
    // Width left for the texts once the padding is taken off both sides; a padding of 40 would
    // leave 900 - 80 = 820.
    const float interior = ancho - 2 * s.spacing.panelPadding;
    ui::LocalizedTextOn(ui::Box(caja, "Pregunta", {interior, 120}), "FirstOpen.Titulo", s.fonts.heading, s.colors.ink)
        .SetBold(true);
    ui::LocalizedTextOn(ui::Box(caja, "Texto", {interior, 110}), "FirstOpen.Texto", s.fonts.caption, s.colors.inkSoft);

    // The year list: a band marks the centred entry, the entries scroll under it.
    engine::Node& lista = ui::Box(caja, "Lista", {kEntrada.x, kEntrada.y * kEntradasVisibles});
    ui::Rounded(lista, s.colors.rule, 28, true);
    // Clips the entries to the list's rectangle; without it the rows scrolled out of the window
    // would be drawn over the rest of the box.
    lista.AddComponent<engine::RectMask>();
    ui::Rounded(ui::Box(lista, "Marca", kEntrada), s.colors.gold, 24);
    auto& snap = lista.AddComponent<engine::SnapList>();
    engine::Node& entradas = ui::Pinned(lista, "Contenido", {0.5f, 1}, {kEntrada.x, kEntrada.y});
    engine::LayoutGroup& columna = ui::MakeColumn(entradas, ui::Flow().Gap(0).Fit());
    // With no gap and a fixed row height the entries lie exactly 110 apart, so the fourth starts
    // 330 after the first.
    columna.cellSize = {0, kEntrada.y};
    snap.SetContent(&entradas);
    // The model for the year entries. It is a child of the list and not of the scrolling column,
    // so it takes up no row there, and it stays inactive so that it is not seen itself.
    engine::Node& plantilla = ui::Box(lista, "YearPlantilla", kEntrada);
    ui::TextOn(plantilla, "", s.fonts.heading, s.colors.ink).SetBold(true);
    plantilla.SetActive(false);

    ui::GameButton& ok = ui::TextButton(caja, "BotonOK", "FirstOpen.Aceptar", s.sizes.mainButton);
    ui::GameButton& no =
        ui::TextButton(caja, "BotonNoAcepto", "FirstOpen.NoAceptar", s.sizes.mainButton, ui::Look::Other);
    engine::Node& privacidad = ui::Box(contenido, "BotonPrivacidad", {ancho, 90});
    ui::LocalizedTextOn(privacidad, "FirstOpen.Privacidad", s.fonts.caption, s.colors.white);
    // Every colour part is 0, alpha included, so the rectangle is invisible and the player sees
    // just the caption.
    ui::Rounded(privacidad, {0, 0, 0, 0}, 8, true);
    auto& enlace = privacidad.AddComponent<ui::GameButton>();

    engine::Node& control = root.CreateChild("FirstOpenMenu");
    auto& menu = control.AddComponent<FirstOpenMenu>();
    // The controller gets the OK button, the entry model and the scrolling list as references; the
    // other two buttons only need their handlers below.
    menu.OKButton = &ok;
    menu.YearPlantilla = &plantilla;
    menu.Content = &snap;
    const engine::Ref<FirstOpenMenu> ref(&menu);
    Bind(ok, ref, &FirstOpenMenu::AceptAge);
    Bind(no, ref, &FirstOpenMenu::NoAceptAge);
    Bind(enlace, ref, &FirstOpenMenu::ShowPrivacyPolicy);
}

}  // namespace shell
