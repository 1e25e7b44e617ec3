/*
 * Builds the level map: a header with the star total, a strip of level pages, and a navigation row
 * with page dots between two buttons. Page count, level numbers and dots all come from the
 * constants of LevelMenu, so they stay in step with each other. Only the fixed structure is made
 * here; LevelMenu, attached at the end, fills in each level's state, the star total and the
 * starting page from the saved progress.
 */
#include "decks/level_map_screen.h"

#include "decks/boton_nivel.h"
#include "decks/level_menu.h"
#include "decks/selection_layout.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/page_view.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "ui/toggle_button.h"

#include <string>

namespace decks {
namespace {

constexpr engine::Vec2 kCeldaNivel{236, 316};  // one level button; four to a row, four rows a page
// Four rows of 316 take 1264 of these 1420 units, which leaves 156 for the three gaps between
// them. A wide gap above 52 would no longer fit.
constexpr float kAltoPaginas = 1420;
constexpr float kAltoNavegacion = 150;
constexpr float kEstrella = 64;
constexpr float kCandado = 84;
constexpr float kPunto = 34;  // a page indicator
constexpr int kColumnas = 4;

// Creates one button in a neutral state, with empty stars and the lock present. LevelMenu::Start
// later marks it completed, next or locked.
void AddLevelButton(engine::Node& page, int nivel) {
    const ui::Style& s = ui::style();
    engine::Node& node = ui::Box(page, "Nivel_" + std::to_string(nivel), kCeldaNivel);
    ui::Rounded(node, s.colors.white, 32, /*touchable=*/true);
    ui::MakeColumn(node, ui::Flow().Gap(s.spacing.gap).Align(engine::LayoutAlign::Center));
    ui::TextOn(ui::Box(node, "Numero", {kCeldaNivel.x, s.fonts.score}), std::to_string(nivel), s.fonts.score,
               s.colors.ink)
        .SetBold(true);
    // Three stars of 64 with no gap make 192, which fits the 236 of the cell.
    engine::Node& stars = ui::Row(node, "Estrellas", {3 * kEstrella, kEstrella}, ui::Flow().Gap(0));
    for (int i = 1; i <= 3; ++i) {
        engine::Node& star = ui::Box(stars, "Estrella" + std::to_string(i), {kEstrella, kEstrella});
        ui::Picture(star, ui::Arte(s.art.starEmpty));
        auto& toggle = star.AddComponent<ui::ToggleButton>();
        toggle.ImagenOn = ui::Arte(s.art.star);
        toggle.ImagenOff = ui::Arte(s.art.starEmpty);
    }
    // The lock sits in a corner, clear of the number and the stars.
    engine::Node& lock = ui::Pinned(node, "Candado", {1, 1}, {kCandado, kCandado}, {-s.spacing.gap, -s.spacing.gap});
    lock.AddComponent<engine::LayoutElement>();
    ui::Picture(lock, ui::Arte(s.art.lock));

    node.AddComponent<ui::GameButton>(ui::Sound::Now);
    // LevelMenu::Start compares this number with the last completed level, so it must be set
    // before that runs.
    node.AddComponent<BotonNivel>().Nivel = nivel;
}

}  // namespace

void BuildLevelMapScreen(engine::Node& root) {
    const ui::Style& s = ui::style();
    SelectionLayout layout = BuildSelectionLayout(root);
    HeaderButton(layout, "BotonInicio", s.art.home, ui::Sound::Delayed);
    AddTitles(layout, "Niveles.Titulo", "");
    engine::Node& total = ui::Row(*layout.titles, "Estrellas", {0, s.sizes.badge}, ui::Flow().Gap(s.spacing.gap).Fit());
    ui::Picture(ui::Box(total, "Icono", {s.sizes.badge, s.sizes.badge}), ui::Arte(s.art.star));
    // Initial text only; LevelMenu::Start overwrites it with the real total.
    ui::TextOn(ui::Box(total, "TotEstrellas", {4 * s.sizes.badge, s.sizes.badge}), "0/240", s.fonts.caption,
               s.colors.white, engine::TextAlign::Left)
        .SetBold(true);
    HeaderSpacer(layout);

    ui::Pages pages = ui::PageStrip(*layout.column, "Paginas", {AnchoUtil(), kAltoPaginas});
    // 80 / 16 gives 5 pages. The division is exact, and has to remain so: with 90 levels it would
    // still give 5, and the last 10 would get no button.
    for (int p = 0; p < LevelMenu::MAX_NIVELES / LevelMenu::BOTONES_POR_PAGINA; ++p) {
        engine::Node& page = ui::Grid(*pages.content, "Pagina" + std::to_string(p + 1), {AnchoUtil(), kAltoPaginas},
                                      kCeldaNivel, kColumnas, s.spacing.wideGap);
        // Levels count from 1 while p counts from 0: the fifth button of the third page is 2 * 16
        // + 5 = 37.
        for (int i = 1; i <= LevelMenu::BOTONES_POR_PAGINA; ++i)
            AddLevelButton(page, p * LevelMenu::BOTONES_POR_PAGINA + i);
    }

    engine::Node& nav = ui::Row(*layout.column, "Navegacion", {AnchoUtil(), kAltoNavegacion},
                                ui::Flow()
                                    .Align(engine::LayoutAlign::Spread)
                                    .Pad({s.spacing.wideGap, 0, s.spacing.wideGap, 0}));
    ui::GameButton& previous = ui::IconButton(nav, "BotonAnterior", s.art.back, s.sizes.iconButton);
    engine::Node& dots = ui::Row(nav, "Indicadores", {0, kPunto}, ui::Flow().Gap(s.spacing.wideGap).Fit());
    // Uses the same page count as the strip above, so there is one dot per page.
    for (int p = 1; p <= LevelMenu::MAX_NIVELES / LevelMenu::BOTONES_POR_PAGINA; ++p)
        ui::Rounded(ui::Box(dots, "Punto" + std::to_string(p), {kPunto, kPunto}), s.colors.white, kPunto / 2);
    ui::GameButton& next = ui::IconButton(nav, "BotonSiguiente", s.art.play, s.sizes.iconButton);
    pages.view->SetIndicators(&dots);
    pages.view->SetButtons(&previous, &next);

    // Added last, because LevelMenu::Awake looks up the button container, the total and the home
    // button under the root.
    root.CreateChild("LevelMenu").AddComponent<LevelMenu>();
}

}  // namespace decks
