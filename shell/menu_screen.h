#pragma once

namespace engine {
class Node;
}

namespace shell {

/// Builds "Menu": the title logo and the four game-type buttons over the game background, a
/// bar with the settings, share and promotion buttons, and the hidden panels
/// "MainCanvas/MoreGames", "PanelRateApp", "menuConfiguracion", "PanelIdioma" and "menuSalir";
/// then the menu music ("MusicaMenu") and the controller ("MenuManager").
void BuildMenuScreen(engine::Node& root);

}  // namespace shell
