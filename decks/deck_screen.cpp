/*
 * Builds the deck selection screen for both game modes, and the no-internet panel that it carries.
 * Two public builders pass their subtitle to one shared routine, which stacks the header, up
 * arrow, list and down arrow, then adds the panel and the screen's manager. Cell height is derived
 * from the number of decks and the height of the view, so changing either one resizes the buttons.
 * The manager comes last because it looks up nodes that the earlier steps create.
 */
#include "decks/deck_screen.h"

#include "decks/boton_deck.h"
#include "decks/deck_catalog.h"
#include "decks/level_select_manager.h"
#include "decks/menu_no_internet.h"
#include "decks/scroll_pager.h"
#include "decks/selection_layout.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

#include <string>
#include <string_view>

namespace decks {
namespace {

constexpr float kAnchoDeck = 490;            // one deck button; two to a row
constexpr float kPortada = 190;              // the deck's picture
constexpr float kMarcaDescarga = 92;
constexpr float kAltoFlecha = 100;
constexpr float kAltoLista = 1400;           // what the header and the arrows leave of the screen
// Adding 1 before halving rounds up: (7 + 10 + 1) / 2 = 9 rows, the last with a single deck. An
// eighteenth deck would still give 9 rows, a nineteenth 10.
constexpr int kFilas = static_cast<int>((kBuiltInDecks.size() + kDownloadableDecks.size() + 1) / 2);

// The list is twice as tall as its view, so the pager's range (the view's rectangle) is
// exactly the list's travel and the arrows reach both ends.
engine::Vec2 CeldaDeck() {
    // Nine rows have eight gaps between them, so nine cells plus those gaps add up to 2800, twice
    // the view's 1400. With a gap of 20, for instance, a cell would be (2800 - 160) / 9, about 293
    // high. More rows make the cells lower, not the list longer.
    const float gap = ui::style().spacing.wideGap;
    return {kAnchoDeck, (2 * kAltoLista - static_cast<float>(kFilas - 1) * gap) / static_cast<float>(kFilas)};
}
constexpr float kAnchoPanel = 860;

// The key alone selects everything shown: "c_ropa" gives the node "Deck_c_ropa", the text
// "Deck.c_ropa" and the cover named by the prefix plus "c_ropa". A new deck therefore needs a text
// and a picture under those names.
void AddDeckButton(engine::Node& list, std::string_view key) {
    const ui::Style& s = ui::style();
    const std::string k(key);
    const engine::Vec2 cell = CeldaDeck();
    engine::Node& node = ui::Box(list, "Deck_" + k, cell);
    ui::Rounded(node, s.colors.white, 32, /*touchable=*/true);
    ui::MakeColumn(node, ui::Flow().Gap(s.spacing.gap).Align(engine::LayoutAlign::Center));
    engine::Node& portada = ui::Box(node, "Portada", {kPortada, kPortada});
    ui::Picture(portada, ui::Arte(s.art.coverPrefix + k)).SetPreserveAspect(true);
    ui::LocalizedTextOn(ui::Box(node, "Nombre", {cell.x - 2 * s.spacing.wideGap, s.fonts.caption * 1.5f}),
                        "Deck." + k, s.fonts.caption, s.colors.ink)
        .SetBold(true);
    engine::Node& mark = ui::Pinned(node, "Download", {1, 1}, {kMarcaDescarga, kMarcaDescarga},
                                    {-s.spacing.gap, -s.spacing.gap});
    mark.AddComponent<engine::LayoutElement>();
    ui::Picture(mark, ui::Arte(s.art.download));
    node.AddComponent<ui::GameButton>(ui::Sound::Delayed);
    node.AddComponent<BotonDeck>().DeckKey = k;
}

engine::Node& Arrow(engine::Node& column, const std::string& zone, const std::string& name, const char* icon) {
    // The arrow sits in a zone of its own, so hiding it never moves the list.
    engine::Node& holder = ui::Box(column, zone, {AnchoUtil(), kAltoFlecha});
    // The button's node is returned, not its zone, so the pager gets the part that may be hidden
    // while the zone keeps its height in the column.
    return ui::IconButton(holder, name, icon, kAltoFlecha).node();
}

void Build(engine::Node& root, const char* subtitleKey) {
    const ui::Style& s = ui::style();
    SelectionLayout layout = BuildSelectionLayout(root);
    HeaderButton(layout, "BotonInicio", s.art.home, ui::Sound::Delayed);
    AddTitles(layout, "Decks.Titulo", "");
    ui::LocalizedTextOn(ui::Box(*layout.titles, "Subtitulo", {AnchoUtil() / 2, s.fonts.caption * 1.6f}), subtitleKey,
                        s.fonts.caption, s.colors.onDark);
    HeaderSpacer(layout);

    engine::Node& up = Arrow(*layout.column, "ZonaArriba", "FlechaArriba", s.art.up);
    engine::Node& lista = ui::Box(*layout.column, "Lista", {AnchoUtil(), kAltoLista});
    lista.AddComponent<engine::RectMask>();
    auto& scroll = lista.AddComponent<engine::ScrollRect>();
    engine::Node& content = ui::Grid(lista, "ScrollContent", {AnchoUtil(), kAltoLista}, CeldaDeck(), 2,
                                     s.spacing.wideGap, /*fit=*/true);
    // Both loops together give the catalogue order, packed decks first; the grid takes its cells
    // in this order.
    for (const auto key : kBuiltInDecks) AddDeckButton(content, key);
    for (const auto key : kDownloadableDecks) AddDeckButton(content, key);
    scroll.SetContent(&content);
    engine::Node& down = Arrow(*layout.column, "ZonaAbajo", "FlechaAbajo", s.art.down);

    // Start at the top of the list.
    content.GetComponent<engine::LayoutGroup>()->Rebuild();
    // 1 is the top end of the range. The rebuild has to come first, because the position is
    // relative to the content's height, which depends on the buttons just added.
    scroll.SetVerticalNormalizedPosition(1);

    auto& pager = content.AddComponent<ScrollPager>();
    pager.UpArrow = &up;
    pager.DownArrow = &down;

    BuildNoInternetPanel(*layout.canvas);
    // LevelSelectManager::Awake searches from this node's parent for the list and the home button,
    // so it is attached to a child of the root once both exist.
    root.CreateChild("MenuManager").AddComponent<LevelSelectManager>();
}

}  // namespace

void BuildNoInternetPanel(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "No_Internet_Master", "NoInternet.Titulo", kAnchoPanel, true);
    const float width = kAnchoPanel - 2 * s.spacing.panelPadding;
    engine::Label& mensaje = ui::LocalizedTextOn(ui::Box(panel.box(), "Mensaje", {width, 4 * s.fonts.body}),
                                                 "NoInternet.Mensaje", s.fonts.body, s.colors.inkSoft);
    mensaje.SetWrap(true);
    ui::TextButton(panel.box(), "BotonReintentar", "NoInternet.Reintentar", s.sizes.mainButton);

    engine::Node& wait = ui::Column(panel.box(), "Wait", {width, 0}, ui::Flow().Gap(s.spacing.wideGap).Fit());
    ui::Picture(ui::Box(wait, "Rueda", {s.sizes.iconButton, s.sizes.iconButton}), ui::Arte(s.art.retry))
        .SetPreserveAspect(true);
    engine::Node& barra = ui::Box(wait, "Barra", {width, s.sizes.badge / 2});
    ui::Rounded(barra, s.colors.rule, s.sizes.badge / 4);
    auto& relleno = ui::Picture(ui::Fill(barra, "Relleno"), nullptr, s.colors.gold);
    relleno.SetType(engine::ImageType::Filled);
    relleno.SetFillMethod(engine::FillMethod::Horizontal);
    // The bar starts empty; the fill amount is a fraction from 0 to 1, not a width.
    relleno.SetFillAmount(0);
    ui::TextOn(ui::Box(wait, "Progreso", {width, s.fonts.body * 1.5f}), "", s.fonts.body, s.colors.ink);
    // Hidden at first, so the panel starts with just its message and retry button; the wheel, bar
    // and progress text appear once this node is activated.
    wait.SetActive(false);

    panel.node().AddComponent<MenuNoInternet>();
}

// The two screens differ only in their subtitle. The game mode is not passed on:
// LevelSelectManager reads it from GlobalDataManager when it changes screen.
void BuildDeckScreen(engine::Node& root) { Build(root, "Decks.Rapido"); }
void BuildDeckScreenMulti(engine::Node& root) { Build(root, "Decks.Versus"); }

}  // namespace decks
