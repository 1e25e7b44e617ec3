#pragma once

namespace engine {
class Node;
}

namespace decks {

/// "M_Deck" (quick game) and "M_Deck_Multi" (versus): the header with the home button, the
/// scrolling list of the seventeen deck buttons with its up and down arrows, the no-internet
/// panel, and `LevelSelectManager` on "MenuManager".
void BuildDeckScreen(engine::Node& root);
void BuildDeckScreenMulti(engine::Node& root);

/// The no-internet panel "No_Internet_Master" under `canvas`, with `MenuNoInternet` on it.
void BuildNoInternetPanel(engine::Node& canvas);

}  // namespace decks
