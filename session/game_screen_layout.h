#pragma once
#include "engine/render/text_style.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace board {
class TableroFichas;
}

namespace session {

/// The look shared by the game screens, for a portrait 1080 × 1920 canvas.
namespace estilo {
inline constexpr engine::Color kTinta{0.20f, 0.13f, 0.45f, 1};       ///< dark text on light panels
inline constexpr engine::Color kTintaSuave{0.42f, 0.36f, 0.62f, 1};  ///< captions on light panels
inline constexpr engine::Color kBlanco{1, 1, 1, 1};
inline constexpr engine::Color kEncabezado{0.16f, 0.11f, 0.42f, 0.80f};  ///< header bar
inline constexpr engine::Color kCajaMarcador{1, 1, 1, 0.16f};            ///< a display box on the header
inline constexpr engine::Color kMesa{0.10f, 0.07f, 0.32f, 0.38f};        ///< backdrop behind the board
inline constexpr engine::Color kVelo{0.05f, 0.03f, 0.18f, 0.66f};        ///< dim behind a panel
inline constexpr engine::Color kOro{1.0f, 0.80f, 0.22f, 1};
inline constexpr float kMargen = 24;              ///< gap to the safe area's edges
inline constexpr float kAltoEncabezado = 210;     ///< header bar height
inline constexpr float kSeparacionTablero = 24;   ///< gap between header and board area
}  // namespace estilo

/// Button art: green (main action) or orange (other actions).
enum class EstiloBoton { Verde, Naranja };

/// An image of the packed resources ("UI/pause"); a plain rounded shape (logged once by the
/// loader) when the art is missing, so a screen never draws nothing.
engine::TexturePtr Arte(const std::string& name);

/// A label stretched over `parent` inset by `margins` (shrinks to fit, wraps).
engine::Label& Texto(engine::Node& parent, const std::string& name, const std::string& text, float fontSize,
                     engine::Color color, engine::TextAlign align = engine::TextAlign::Center);
/// The same, showing the text of a localisation key and following language changes.
engine::Label& TextoLocalizado(engine::Node& parent, const std::string& name, const std::string& key, float fontSize,
                               engine::Color color, engine::TextAlign align = engine::TextAlign::Center);

/// A button with the green or orange art and a localised caption in the child "Texto",
/// centred `position` away from `anchor` of the parent.
engine::Button& BotonTexto(engine::Node& parent, const std::string& name, const std::string& textKey,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           EstiloBoton estilo = EstiloBoton::Verde);
/// A round icon button ("UI/pause", "UI/home", ...), centred `position` away from `anchor`.
engine::Button& BotonIcono(engine::Node& parent, const std::string& name, const std::string& icon,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A modal panel: a full-screen dim under `canvas` named `name` that takes every touch, a
/// light box "Caja" of `boxSize` in the middle and a title "Caja/Titulo". Built hidden.
struct PanelModal {
    engine::Node* panel = nullptr;
    engine::Node* caja = nullptr;
    engine::Label* titulo = nullptr;
};
PanelModal Panel(engine::Node& canvas, const std::string& name, const std::string& titleKey, engine::Vec2 boxSize);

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
///     <controller>                  the controller's node ("LevelManager", ...)
///     (boards go here, as the controller's next sibling, so the UI draws over them)
///     MainCanvas/SafeArea/Encabezado                        header bar
///     MainCanvas/SafeArea/Encabezado/BotonPausa             pause button (left)
///     MainCanvas/SafeArea/Encabezado/Marcadores             row of displays (middle)
///     MainCanvas/SafeArea/Encabezado/Booster_Lupa           the hint button's place (right)
///
/// Panels go straight under "MainCanvas" (full screen, above everything).
struct GameScreenLayout {
    engine::Node* root = nullptr;
    engine::Node* controller = nullptr;
    engine::Node* fondo = nullptr;
    engine::Node* areaTablero = nullptr;
    engine::Node* contenedorTablero = nullptr;
    engine::Node* mainCanvas = nullptr;
    engine::Node* safeArea = nullptr;
    engine::Node* encabezado = nullptr;
    engine::Node* marcadores = nullptr;
    engine::Button* botonPausa = nullptr;
    engine::Node* boosterLupa = nullptr;
};

/// Builds the layout above under `root`, with an empty node `controllerName` for the
/// controller's components.
GameScreenLayout BuildGameScreen(engine::Node& root, const std::string& controllerName);

/// Adds a display to the header's row; `width` 0 shares the row evenly.
Marcador AgregarMarcador(const GameScreenLayout& layout, const std::string& name, const std::string& titleKey,
                         const std::string& valor, float width = 0);

/// Puts a new board into the screen as the controller's next sibling (drawn under the UI).
engine::Node& AgregarTablero(engine::Node& controller, std::unique_ptr<engine::Node> tablero);

/// Shapes the board container to the board about to be dealt (`columnas` × `filas` cards of
/// the board's card template and spacing), as large as fits its area and centred in it, so
/// that the board, which stretches to fill its container, keeps square cards.
void AjustarContenedor(engine::Node& contenedor, const board::TableroFichas& tablero, int filas, int columnas,
                       float giroGrados = 0);

/// Decimal text of a number, as the displays show it.
std::string Numero(int value);

}  // namespace session
