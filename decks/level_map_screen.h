#pragma once

namespace engine {
class Node;
}

namespace decks {

/// "Menu_Niveles": the header with the home button, the title and the stars earned out of
/// 240, the 80 level buttons in five pages of 16 in a page-snapping view with previous and
/// next buttons and page indicators, and `LevelMenu` on "LevelMenu".
void BuildLevelMapScreen(engine::Node& root);

}  // namespace decks
