/*
 * Builds the screen on which the player picks a board for the deck chosen before. The deck arrives
 * as the scene parameter "tema" and supplies the title; the boards come from the quick-game level
 * list, ordered by size. Each board becomes a touchable box holding its number, a miniature of its
 * grid and icons for its modifiers, with the same facts stored in a BotonTablero component. The
 * level manager's node is created once the buttons exist.
 */
#include "decks/board_screen.h"

#include "decks/boton_tablero.h"
#include "decks/deck_catalog.h"
#include "decks/level_select_manager.h"
#include "decks/selection_layout.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "platform/i18n/localization.h"
#include "session/board_order.h"
#include "session/level_item_list.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/scene_param.h"
#include "ui/style.h"

#include <algorithm>
#include <string>

namespace decks {
namespace {

constexpr engine::Vec2 kCeldaTablero{240, 250};  // one board button; four to a row
constexpr engine::Vec2 kDibujo{200, 150};         // the picture of its grid
constexpr float kIconoModificador = 64;
constexpr float kHuecoCelda = 3;

// The board's grid, cell by cell, top row first: a card where the board deals one, a faint
// place where its layout leaves the cell empty.
void DrawGrid(engine::Node& parent, const session::LevelItem& item) {
    const ui::Style& s = ui::style();
    // At least one column and one row, so an item with zero or negative sizes cannot cause a
    // division by zero below.
    const int cols = std::max(1, item.columnas);
    const int rows = std::max(1, item.filas);
    // The tighter direction sets the size, which keeps cells square and the grid inside kDibujo.
    // With 6 columns and 5 rows, min(200/6, 150/5) = 30, so the grid measures 180 by 150 and its
    // grid cells 27 with a gap of 3.
    const float cell = std::min(kDibujo.x / static_cast<float>(cols), kDibujo.y / static_cast<float>(rows));
    engine::Node& grid = ui::Grid(parent, "Dibujo", {cell * static_cast<float>(cols), cell * static_cast<float>(rows)},
                                  {cell - kHuecoCelda, cell - kHuecoCelda}, cols, kHuecoCelda);
    for (int i = 0; i < cols * rows; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Without a template each cell holds a card. With one, a negative entry marks an empty
        // place, and cells beyond the end of tableroDef count as cards, so a short template is not
        // read out of range.
        const bool card = !item.HasTemplate() || (index < item.tableroDef.size() ? item.tableroDef[index] >= 0 : true);
        engine::Color color = card ? s.colors.blue : s.colors.rule;
        ui::Rounded(ui::Box(grid, "Celda", {cell, cell}), color, 4);
    }
}

void AddBoardButton(engine::Node& grid, int numero, const session::LevelItem& item) {
    const ui::Style& s = ui::style();
    engine::Node& node = ui::Box(grid, "Tablero_" + std::to_string(numero), kCeldaTablero);
    ui::Rounded(node, s.colors.white, 28, /*touchable=*/true);
    ui::MakeColumn(node, ui::Flow().Gap(s.spacing.gap).Align(engine::LayoutAlign::Center));
    ui::TextOn(ui::Box(node, "Numero", {kCeldaTablero.x, s.fonts.heading}), std::to_string(numero), s.fonts.heading,
               s.colors.ink)
        .SetBold(true);
    engine::Node& picture = ui::Box(node, "Plano", kDibujo);
    DrawGrid(picture, item);

    auto& boton = node.AddComponent<BotonTablero>();
    boton.Numero = numero;
    boton.filas = item.filas;
    boton.columnas = item.columnas;
    boton.gira = item.RotGrados > 0;
    boton.cambia = item.SwapCantidad > 0;
    boton.plantilla = item.HasTemplate();
    // The modifiers' icons sit in the top corners, clear of the number.
    const auto icon = [&](const char* name, const char* art, engine::Vec2 corner, float side) {
        engine::Node& mark = ui::Pinned(node, name, corner, {kIconoModificador, kIconoModificador},
                                        {side * s.spacing.gap, -s.spacing.gap});
        mark.AddComponent<engine::LayoutElement>();
        ui::Picture(mark, ui::Arte(art));
    };
    if (boton.gira) icon("Gira", s.art.rotate, {0, 1}, 1);
    if (boton.cambia) icon("Cambia", s.art.swap, {1, 1}, -1);
    node.AddComponent<ui::GameButton>(ui::Sound::Delayed);
}

}  // namespace

void BuildBoardScreen(engine::Node& root) {
    const ui::Style& s = ui::style();
    SelectionLayout layout = BuildSelectionLayout(root);
    HeaderButton(layout, "BotonVolver", s.art.back, ui::Sound::Silent);
    const std::string tema = ui::SceneParam::getParam("tema");
    // Only a known deck key has a "Deck." text to look up; any other value is shown as it came.
    const std::string nombre = IsDeckKey(tema) ? i18n::Localization::Instance().Text("Deck." + tema) : tema;
    AddTitles(layout, "Tableros.Titulo", nombre);
    HeaderButton(layout, "BotonInicio", s.art.home, ui::Sound::Delayed);

    const session::LoadedLevelList boards =
        session::LoadLevelList(engine::Engine::Current().resources(), session::kJuegoRapidoListPath);
    // Board numbers count from 1 in list order, hence the `numero - 1` when the item is fetched.
    // Sorting changes the order of the buttons, not the numbers they carry.
    engine::Node& grid = ui::Grid(*layout.column, "Tableros", {AnchoUtil(), 0}, kCeldaTablero, 4, s.spacing.gap, true);
    // Smaller boards first; a button keeps its board's number in its name and its level code.
    for (int numero : session::TablerosPorTamanio(boards.list))
        AddBoardButton(grid, numero, boards.list.levelList[static_cast<std::size_t>(numero - 1)]);

    root.CreateChild("MenuManager").AddComponent<LevelSelectManager>();
}

}  // namespace decks
