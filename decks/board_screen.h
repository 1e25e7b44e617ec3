#pragma once

namespace engine {
class Node;
}

namespace decks {

/// "M_Nivel" (quick game) and "M_Nivel_Multi" (versus): the header with the back-to-decks
/// and home buttons and the chosen deck's name, one `BotonTablero` per board of the
/// quick-game list (its number, a small picture of its grid, icons for its modifiers), and
/// `LevelSelectManager` on "MenuManager".
void BuildBoardScreen(engine::Node& root);

}  // namespace decks
