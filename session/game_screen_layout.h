#pragma once
#include <memory>
#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine
namespace board {
class TableroFichas;
template <class T>
class Grid;
}  // namespace board
namespace ui {
class GameButton;
}

namespace session {

/// One display of the header: a box "Marcadores/<name>" with a caption "Titulo" on top and
/// the value "Valor" below it.
struct Marcador {
    engine::Node* caja = nullptr;
    engine::Label* titulo = nullptr;
    engine::Label* valor = nullptr;
};

/// The common part of a game screen, as `BuildGameScreen` lays it out under the screen root:
///
///     Camara                        CameraAspect (the screen's own aspect) + CameraBackground
///     Fondo                         world-space background sprite, stretched over the view
///     CanvasTablero/SafeArea/AreaTablero                     backdrop, the space below the header
///     CanvasTablero/SafeArea/AreaTablero/ContenedorTablero  fitted to the board's shape
///     CanvasTablero/SafeArea/AreaTablero/ContenedorTablero/Mesa  the tray (`MesaTablero`)
///     <controller>                  the controller's node ("LevelManager", ...)
///     (boards go here, as the controller's next sibling, so the UI draws over them)
///     MainCanvas/SafeArea/Encabezado                        header bar
///     MainCanvas/SafeArea/Encabezado/BotonPausa             pause button (left)
///     MainCanvas/SafeArea/Encabezado/Marcadores             row of displays sharing the middle
///     MainCanvas/SafeArea/Encabezado/Booster_Lupa           the hint button's place (right)
///
/// Panels go straight under "MainCanvas" (full screen, above everything).
struct GameScreenLayout {
    engine::Node* root = nullptr;
    engine::Node* controller = nullptr;
    engine::Node* areaTablero = nullptr;
    engine::Node* contenedorTablero = nullptr;
    engine::Node* mainCanvas = nullptr;
    engine::Node* safeArea = nullptr;
    engine::Node* encabezado = nullptr;
    engine::Node* marcadores = nullptr;
    ui::GameButton* botonPausa = nullptr;
    engine::Node* boosterLupa = nullptr;
};

/// Builds the layout above under `root`, with an empty node `controllerName` for the
/// controller's components.
GameScreenLayout BuildGameScreen(engine::Node& root, const std::string& controllerName);

/// Adds a display to the header's row, which the displays share evenly.
Marcador AgregarMarcador(const GameScreenLayout& layout, const std::string& name, const std::string& titleKey,
                         const std::string& valor);

/// Puts a new board into the screen as the controller's next sibling (drawn under the UI).
engine::Node& AgregarTablero(engine::Node& controller, std::unique_ptr<engine::Node> tablero);

/// The most screen pixels a card of a `columnas` × `filas` board can take in the container's
/// area, either way round (a board that turns stands on its side at times): the size to
/// decode the deck's faces at. 0 when the area has no size yet.
int LadoMaximoCarta(const engine::Node& contenedor, int filas, int columnas);

/// Shapes the board container to the board about to be dealt (`celdas`: its cells, negative
/// where no card goes; cards of the board's card template and spacing), as large as fits its
/// area and centred in it, so that the board, which stretches to fill its container, keeps
/// square cards; and shapes the tray behind it to the cards, or to the room a board that turns
/// by `giroGrados` needs (`board::PlaceBoard`).
void AjustarContenedor(engine::Node& contenedor, const board::TableroFichas& tablero, const board::Grid<int>& celdas,
                       float giroGrados = 0);

}  // namespace session
