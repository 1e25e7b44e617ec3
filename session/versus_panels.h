#pragma once
#include "engine/render/texture.h"
#include "engine/scene/math.h"

#include <string>

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace session {

class UIGameOverVs;
class VersusCountdown;

/// The pictures a versus screen shares between its header and its panels.
struct ArteVersus {
    engine::TexturePtr jugadorActivo;
    engine::TexturePtr jugadorInactivo;
    engine::TexturePtr win;
    engine::TexturePtr loose;
};
ArteVersus CargarArteVersus();

/// A side's round badge: a disc "Disco" of the side's colour with a white rim and the player
/// figure "Figura" on it. Returns the figure's image.
engine::Image& Insignia(engine::Node& parent, const std::string& name, int jugador, engine::Vec2 anchor,
                        engine::Vec2 position, float diameter, const engine::TexturePtr& figura);

/// The start countdown under `canvas`: "ContadorPanel" (full-screen, takes every touch) with
/// the two badges facing each other, "ContadorJugador1" / "ContadorJugador2" (who starts)
/// and "ContadorTiempo" (the number, with its `VersusCountdown`). Built hidden.
struct ContadorVs {
    engine::Node* panel = nullptr;
    engine::Node* jugador1 = nullptr;
    engine::Node* jugador2 = nullptr;
    engine::Node* tiempo = nullptr;
    VersusCountdown* cuenta = nullptr;
};
ContadorVs BuildContadorPanel(engine::Node& canvas, const ArteVersus& arte);

/// The versus results panel "UIGameOverVs" under `canvas`, hidden: the verdict "Caja/Titulo",
/// per side "Caja/Jugador1|2" with "Puntos" and the win or lose picture "Resultado", and the
/// buttons "Caja/BotonRematch", "Caja/BotonVolver" and "Caja/BotonHome", bound to the panel.
UIGameOverVs& BuildGameOverVsPanel(engine::Node& canvas, const ArteVersus& arte);

}  // namespace session
