/*
 * Builds the frame that the selection screens share, with sizes and colours from `ui::style()`.
 * `BuildSelectionLayout` creates the canvas, column and header and must run first, because the
 * functions that add titles, buttons and spacers hang them on the header it returns.
 */
#include "decks/selection_layout.h"

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"

namespace decks {
namespace {
constexpr float kAnchoLienzo = 1080;  // the reference canvas's width
}  // namespace

// A margin of 40, say, leaves 1080 - 80 = 1000 units.
float AnchoUtil() { return kAnchoLienzo - 2 * ui::style().spacing.margin; }

SelectionLayout BuildSelectionLayout(engine::Node& root) {
    const ui::Style& s = ui::style();
    SelectionLayout out;
    out.canvas = &ui::ScreenCanvas(root);
    engine::Node& fondo = ui::Fill(*out.canvas, "Fondo");
    ui::Picture(fondo, ui::Arte(s.art.background));
    fondo.SetSiblingIndex(0);  // drawn first, under the safe area

    // The column is built on the node that `ScreenCanvas` left under this name, so the canvas has
    // to come first.
    out.column = out.canvas->Find("SafeArea");
    const float m = s.spacing.margin;
    ui::MakeColumn(*out.column, ui::Flow().Pad({m, m, m, m}).Gap(s.spacing.gap));
    out.header = &ui::Row(*out.column, "Encabezado", {AnchoUtil(), s.spacing.headerHeight},
                          ui::Flow().Pad({m, 0, m, 0}).Align(engine::LayoutAlign::Spread));
    ui::Rounded(*out.header, s.colors.header);
    return out;
}

void AddTitles(SelectionLayout& layout, const std::string& titleKey, const std::string& subtitle) {
    const ui::Style& s = ui::style();
    // Each side gives up a button's width and two margins, one of them the header's own padding.
    // With a margin of 40 and buttons of 100, 1000 - 2 * 180 leaves 640.
    const float width = AnchoUtil() - 2 * (s.sizes.iconButton + 2 * s.spacing.margin);
    engine::Node& titles = ui::Column(*layout.header, "Titulo", {width, s.spacing.headerHeight},
                                      ui::Flow().Gap(0).Align(engine::LayoutAlign::Center));
    layout.titles = &titles;
    engine::Label& title = ui::LocalizedTextOn(ui::Box(titles, "Texto", {width, s.sizes.titleHeight}), titleKey,
                                               s.fonts.heading, s.colors.white);
    title.SetBold(true);
    title.SetOutline(2, s.colors.shadow);
    if (!subtitle.empty())
        ui::TextOn(ui::Box(titles, "Subtitulo", {width, s.fonts.caption * 1.6f}), subtitle, s.fonts.caption,
                   s.colors.onDark);
}

ui::GameButton& HeaderButton(SelectionLayout& layout, const std::string& name, const char* icon, ui::Sound sound) {
    return ui::IconButton(*layout.header, name, icon, ui::style().sizes.iconButton, sound);
}

void HeaderSpacer(SelectionLayout& layout) {
    // The same size as `HeaderButton` uses, so the row stays balanced when only one side has a
    // button.
    const float d = ui::style().sizes.iconButton;
    ui::Box(*layout.header, "Espacio", {d, d});
}

}  // namespace decks
