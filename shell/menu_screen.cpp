/*
 * Builds the whole menu screen as a tree of nodes: background, logo, game buttons and bar, then
 * the panels, the music and last the controller. The builders share one table of measures and the
 * kit's style. They attach no click handlers themselves; the components they add look up their
 * parts by node name, which makes the names given here a contract with those classes. The panels
 * must exist before the controller is added, since it searches for them as it comes into being.
 */
#include "shell/menu_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "shell/item_idioma.h"
#include "shell/menu_manager.h"
#include "shell/menu_more_games.h"
#include "shell/musica_menu.h"
#include "shell/rate_stars.h"
#include "shell/settings_manager.h"
#include "shell/ui_idioma.h"
#include "shell/ui_rate_app.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"
#include "ui/switch.h"
#include "ui/toggle_button.h"

#include <string>

namespace shell {
namespace {

using engine::Node;
using engine::Vec2;

// The menu's own measures, on top of the kit's style table.
struct MenuLook {
    Vec2 logo{900, 525};
    Vec2 gameButton{780, 176};
    float gameIcon = 128;
    float barButton = 170;
    float panelWidth = 880;
    float smallPanelWidth = 780;
    Vec2 message{760, 190};
    float star = 120;
    Vec2 languageRow{700, 120};
    float flag = 84;
    Vec2 promoIcon{300, 300};
    // The order of the three pictures is the promotion number: it fills both the panel's Iconos
    // and the menu's pormIcons, and must match the list of promoted games.
    const char* logoArt = "UI/logo";
    const char* musica = "Music/menu";
    const char* promo[3] = {"UI/promo_qa", "UI/promo_qb", "UI/promo_qc"};
};
const MenuLook kLook;

// A big game-type button: the green or orange art with a round icon and a short caption.
ui::GameButton& BotonJuego(Node& parent, const std::string& name, const char* icon, const char* textKey, ui::Look look) {
    const ui::Style& s = ui::style();
    const Vec2 size = kLook.gameButton;
    Node& node = ui::Row(parent, name, size, ui::Flow().Gap(s.spacing.wideGap).Pad({36, 18, 36, 4}).Align(engine::LayoutAlign::Start));
    // The last argument scales the border art with the button's height: 1 for a button as tall as
    // the kit's own, 2 for one twice as tall.
    ui::Sliced(node, look == ui::Look::Main ? s.art.button : s.art.buttonAlt, s.metrics.buttonBorder,
               size.y / s.metrics.buttonHeight);
    // Sliced has to come first, because it puts the Image on the node that is fetched here without
    // a null test. As a raycast target the art itself takes the touches for the whole button.
    node.GetComponent<engine::Image>()->SetRaycastTarget(true);
    ui::Picture(ui::Box(node, "Icono", {kLook.gameIcon, kLook.gameIcon}), ui::Arte(icon)).SetPreserveAspect(true);
    // The caption gets 780 - 128 - 120 = 532 units of width. With the icon and the side paddings
    // of 36 that makes 732, which leaves 48 of the 780 for the gap between icon and text.
    engine::Label& label = ui::LocalizedTextOn(ui::Box(node, "Texto", {size.x - kLook.gameIcon - 120, size.y - 40}),
                                               textKey, s.fonts.heading, s.colors.white, engine::TextAlign::Left);
    label.SetBold(true);
    label.SetOutline(3, s.colors.shadow);
    return node.AddComponent<ui::GameButton>(ui::Sound::Silent);
}

engine::Label& Mensaje(Node& box, const char* textKey) {
    const ui::Style& s = ui::style();
    return ui::LocalizedTextOn(ui::Box(box, "Mensaje", kLook.message), textKey, s.fonts.body, s.colors.inkSoft);
}

// The panel's own close button acts through its panel, which plays the beep itself.
void SilenciarCerrar(ui::ModalPanel& panel) {
    // A box without a "BotonCerrar", or one whose node has no GameButton, is left as it is.
    if (Node* cerrar = panel.box().Find("BotonCerrar"))
        if (auto* b = cerrar->GetComponent<ui::GameButton>()) b->sound = ui::Sound::Silent;
}

void PanelMasJuegos(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "MoreGames", "MasJuegos.Titulo", kLook.panelWidth, true);
    SilenciarCerrar(panel);
    Node& box = panel.box();
    // MenuMoreGames::Awake looks for "Icono", "Nombre" and "LoadMasJuegos" in this box, so the
    // three must be in place, under these names, before it runs.
    auto& more = panel.node().AddComponent<MenuMoreGames>();
    Node& icono = ui::Box(box, "Icono", kLook.promoIcon);
    ui::Picture(icono, ui::Arte(kLook.promo[0])).SetPreserveAspect(true);
    // The name starts empty; MenuMoreGames writes it from the promotion number.
    ui::TextOn(ui::Box(box, "Nombre", {kLook.message.x, s.sizes.titleHeight}), "", s.fonts.heading, s.colors.ink)
        .SetBold(true);
    Mensaje(box, "MasJuegos.Mensaje");
    ui::TextButton(box, "LoadMasJuegos", "MasJuegos.Jugar", s.sizes.mainButton, ui::Look::Main, ui::Sound::Silent);
    for (const char* art : kLook.promo) more.Iconos.push_back(ui::Arte(art));
}

void PanelRate(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "PanelRateApp", "Rate.Titulo", kLook.panelWidth);
    Node& box = panel.box();
    panel.node().AddComponent<UIRateApp>();
    Mensaje(box, "Rate.Mensaje");
    // Five stars of 120 take 600 of the row's 760 units, so the four gaps between them may be up
    // to 40 each.
    Node& estrellas = ui::Row(box, "Estrellas", {kLook.message.x, kLook.star}, ui::Flow().Gap(s.spacing.gap));
    for (int i = 1; i <= 5; ++i) {
        Node& star = ui::Box(estrellas, "Estrella" + std::to_string(i), {kLook.star, kLook.star});
        // The first picture is the empty star, the same art as ImagenOff, so a star looks unlit
        // until its toggle changes it.
        ui::Picture(star, ui::Arte(s.art.starEmpty), {1, 1, 1, 1}, true).SetPreserveAspect(true);
        auto& toggle = star.AddComponent<ui::ToggleButton>();
        toggle.ImagenOn = ui::Arte(s.art.star);
        toggle.ImagenOff = ui::Arte(s.art.starEmpty);
        star.AddComponent<ui::GameButton>(ui::Sound::Now);
    }
    ui::TextButton(box, "RateNow", "Rate.Ahora", s.sizes.mainButton, ui::Look::Main, ui::Sound::Silent);
    ui::TextButton(box, "RateLater", "Rate.Luego", s.sizes.mainButton, ui::Look::Other, ui::Sound::Silent);
    ui::TextButton(box, "DontRate", "Rate.Nunca", s.sizes.mainButton, ui::Look::Other, ui::Sound::Silent);
    panel.node().AddComponent<RateStars>();
}

void PanelAjustes(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "menuConfiguracion", "Config.Titulo", kLook.panelWidth);
    Node& box = panel.box();
    // Three round switches side by side, their captions under them (in the row's padding).
    const float caption = s.fonts.caption * 1.5f + s.spacing.gap;
    // The gap sets the centres of neighbouring switches captionWidth + gap apart, because captions
    // are wider than the round buttons. With a button of 100, a caption of 200 and a style gap of
    // 20, the row gap is 120, the centres are 220 apart and centred captions stay 20 apart.
    Node& interruptores = ui::Row(box, "Interruptores", {kLook.message.x, s.sizes.iconButton + caption},
                                  ui::Flow()
                                      .Gap(s.sizes.captionWidth - s.sizes.iconButton + s.spacing.gap)
                                      .Pad({0, caption, 0, 0}));
    ui::AddSwitch(interruptores, "ToggleMusica", s.art.musicOn, s.art.musicOff, "Config.Musica");
    ui::AddSwitch(interruptores, "ToggleSonido", s.art.soundOn, s.art.soundOff, "Config.Sonido");
    ui::AddSwitch(interruptores, "ToggleAyuda", "UI/marker_on", "UI/marker_off", "Config.Dorso");
    // The language line shows the current language's flag.
    Node& idioma = ui::Row(box, "ShowIdioma", s.sizes.mainButton, ui::Flow().Align(engine::LayoutAlign::Start));
    ui::Rounded(idioma, s.colors.rule, 32, true);
    Node& bandera = ui::Box(idioma, "Bandera", {s.sizes.iconButton, s.sizes.iconButton});
    ui::Picture(bandera, ui::Arte("Flags/Banderas/flag_es")).SetPreserveAspect(true);
    ui::LocalizedTextOn(ui::Box(idioma, "Texto", {s.sizes.mainButton.x - s.sizes.iconButton - 2 * s.spacing.gap,
                                                  s.sizes.iconButton}),
                        "Config.Idioma", s.fonts.body, s.colors.ink, engine::TextAlign::Left)
        .SetBold(true);
    idioma.AddComponent<ui::GameButton>(ui::Sound::Silent);
    ui::TextButton(box, "CloseSettings", "Config.Listo", s.sizes.mainButton, ui::Look::Main, ui::Sound::Silent);
    panel.node().AddComponent<SettingsManager>();
}

void PanelIdiomas(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "PanelIdioma", "Idioma.Titulo", kLook.panelWidth, true);
    SilenciarCerrar(panel);
    Node& box = panel.box();
    // The row template: flag, name and the mark of the current language.
    Node& fila = ui::Row(box, "Plantilla", kLook.languageRow,
                         ui::Flow().Gap(s.spacing.wideGap).Pad({24, 0, 24, 0}).Align(engine::LayoutAlign::Start));
    ui::Rounded(fila, s.colors.rule, 32, true);
    ui::Picture(ui::Box(fila, "Flag", {kLook.flag, kLook.flag}), ui::Arte(s.art.lock)).SetPreserveAspect(true);
    // The name gets 700 - 2 * 84 = 532 units less four wide gaps. Together with the side paddings,
    // the flag, the mark of 67.2 and two gaps, the row needs 731.2 less two wide gaps, so it fits
    // in 700 while wideGap is at least 16.
    ui::TextOn(ui::Box(fila, "TextoIdioma", {kLook.languageRow.x - 2 * kLook.flag - 4 * s.spacing.wideGap, kLook.flag}), "",
               s.fonts.body, s.colors.ink, engine::TextAlign::Left)
        .SetBold(true);
    ui::Picture(ui::Box(fila, "Selected", {kLook.flag * 0.8f, kLook.flag * 0.8f}), ui::Arte("UI/check")).SetPreserveAspect(true);
    fila.AddComponent<ItemIdioma>();
    fila.AddComponent<ui::GameButton>(ui::Sound::Silent);
    // The template is switched off so that it does not show up as a language of its own;
    // "Contenedor" starts with no rows.
    fila.SetActive(false);
    ui::Column(box, "Contenedor", {kLook.languageRow.x, kLook.languageRow.y}, ui::Flow().Gap(s.spacing.gap).Fit());
    panel.node().AddComponent<UIIdioma>();
}

void PanelSalir(Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "menuSalir", "Salir.Titulo", kLook.smallPanelWidth);
    Node& box = panel.box();
    ui::LocalizedTextOn(ui::Box(box, "Mensaje", {kLook.smallPanelWidth - 2 * s.spacing.panelPadding, kLook.message.y * 0.7f}),
                        "Salir.Mensaje", s.fonts.body, s.colors.inkSoft);
    // MenuManager binds these buttons by the path "Caja/Botones/...", so the column's name and its
    // place directly in the box must stay.
    Node& botones = ui::Column(box, "Botones", s.sizes.mainButton, ui::Flow().Gap(s.spacing.gap).Fit());
    ui::TextButton(botones, "CerrarMenuSalir", "Salir.No", s.sizes.mainButton, ui::Look::Main, ui::Sound::Silent);
    ui::TextButton(botones, "SalirAplicacion", "Salir.Si", s.sizes.mainButton, ui::Look::Other, ui::Sound::Silent);
}

}  // namespace

void BuildMenuScreen(Node& root) {
    const ui::Style& s = ui::style();
    Node& canvas = ui::ScreenCanvas(root);
    Node& fondo = ui::Fill(canvas, "Fondo");
    ui::Picture(fondo, ui::Arte(s.art.background));
    // The background is created after the canvas already has its SafeArea; moving it to the first
    // place puts it behind everything else.
    fondo.SetSiblingIndex(0);

    Node& safe = *canvas.Find("SafeArea");
    Node& contenido = ui::Fill(safe, "Contenido", {s.spacing.margin, s.spacing.margin, s.spacing.margin, s.spacing.margin});
    ui::MakeColumn(contenido, ui::Flow().Gap(s.spacing.wideGap * 2).Align(engine::LayoutAlign::Center));
    ui::Picture(ui::Box(contenido, "Logo", kLook.logo), ui::Arte(kLook.logoArt)).SetPreserveAspect(true);
    Node& botones = ui::Column(contenido, "Botones", kLook.gameButton, ui::Flow().Gap(s.spacing.wideGap).Fit());
    BotonJuego(botones, "LoadSceneGame", "UI/quick", "Menu.JuegoRapido", ui::Look::Main);
    BotonJuego(botones, "LoadSceneGameVs", "UI/versus", "Menu.Versus", ui::Look::Other);
    BotonJuego(botones, "LoadSceneGameNiveles", "UI/levels", "Menu.Niveles", ui::Look::Other);
    BotonJuego(botones, "LoadSceneGameOnline", "UI/online", "Menu.Online", ui::Look::Other);
    // Three buttons of 170 take 510 of the bar's 780 units, which leaves 270 for the two gaps
    // between them.
    Node& barra = ui::Row(contenido, "Barra", {kLook.gameButton.x, kLook.barButton}, ui::Flow().Gap(s.spacing.wideGap * 2).Fit());
    ui::IconButton(barra, "OpenSettings", s.art.gear, kLook.barButton, ui::Sound::Silent);
    ui::IconButton(barra, "Share", s.art.share, kLook.barButton, ui::Sound::Now);
    ui::GameButton& mas = ui::IconButton(barra, "OpenMoreGames", "UI/more", kLook.barButton, ui::Sound::Silent);
    // The badge is half the button's size, 85 units, and has no picture yet. MenuManager finds it
    // by the name "promIcon" and sets the sprite once the promotion number is known.
    ui::Picture(ui::Pinned(mas.node(), "promIcon", {1, 1}, {kLook.barButton * 0.5f, kLook.barButton * 0.5f}), nullptr)
        .SetPreserveAspect(true);

    // The order of these calls is the stacking order on the canvas. The language panel comes after
    // the settings and so covers them, which is also the order in which the back key closes them.
    PanelMasJuegos(canvas);
    PanelRate(canvas);
    PanelAjustes(canvas);
    PanelIdiomas(canvas);
    PanelSalir(canvas);

    Node& musica = root.CreateChild("MusicaMenu");
    auto& source = musica.AddComponent<engine::AudioSource>();
    source.clip = engine::Engine::Current().audio().LoadMusic(kLook.musica);
    source.loop = true;
    source.group = engine::MixerGroup::Music;
    musica.AddComponent<MusicaMenu>();

    // The controller must be a direct child of root, because its Awake takes the parent as the
    // screen. The icons are added after Awake but have to be there by Start: with an empty list,
    // Promocion would treat every number as out of range and hide the promotion button.
    auto& menu = root.CreateChild("MenuManager").AddComponent<MenuManager>();
    for (const char* art : kLook.promo) menu.pormIcons.push_back(ui::Arte(art));
}

}  // namespace shell
