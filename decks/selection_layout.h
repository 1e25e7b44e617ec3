#pragma once
#include <string>

namespace engine {
class Node;
}

namespace ui {
class GameButton;
enum class Sound;
}  // namespace ui

namespace decks {

/// What the deck, board and level-map screens share: the canvas with its background and a
/// safe-area column, and a header row with a left button, a title (and a subtitle under it)
/// and a right part.
struct SelectionLayout {
    engine::Node* canvas = nullptr;
    engine::Node* column = nullptr;  ///< "MainCanvas/SafeArea", a column from the top
    engine::Node* header = nullptr;  ///< ".../Encabezado", a row
    engine::Node* titles = nullptr;  ///< ".../Encabezado/Titulo", a column
};

SelectionLayout BuildSelectionLayout(engine::Node& root);
/// The width inside the safe area's margins (canvas units).
float AnchoUtil();
/// Adds "Titulo/Texto" showing `titleKey` and, unless empty, "Titulo/Subtitulo" showing
/// `subtitle` (already a text).
void AddTitles(SelectionLayout& layout, const std::string& titleKey, const std::string& subtitle);
/// A round icon button in the header (`icon` an art name).
ui::GameButton& HeaderButton(SelectionLayout& layout, const std::string& name, const char* icon, ui::Sound sound);
/// An empty place the size of a header button, so the title stays centred.
void HeaderSpacer(SelectionLayout& layout);

}  // namespace decks
