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

/// Makes `node` (a square element) a side's round badge: a disc "Disco" of the side's colour
/// with a white rim "Borde" and the player figure "Figura" on it. Returns the figure's image.
engine::Image& Insignia(engine::Node& node, int jugador, const engine::TexturePtr& figura);

/// The start countdown under `canvas`: "ContadorPanel" (full-screen, takes every touch), a
/// column of the two badges facing each other "Duelo", who starts "ContadorJugador1", the
/// number "ContadorTiempo" (with its `VersusCountdown`) and "ContadorJugador2" (never shown).
/// Built hidden.
struct ContadorVs {
    engine::Node* panel = nullptr;
    engine::Node* jugador1 = nullptr;
    engine::Node* jugador2 = nullptr;
    engine::Node* tiempo = nullptr;
    VersusCountdown* cuenta = nullptr;
};
ContadorVs BuildContadorPanel(engine::Node& canvas, const ArteVersus& arte);

/// The versus results panel "UIGameOverVs" under `canvas`, hidden: the verdict "Caja/Titulo",
/// a line per side "Caja/Jugador1|2" with "Insignia", "Nombre", "Puntos" and the win or lose
/// picture "Resultado", and the buttons "Caja/BotonRematch", "Caja/BotonVolver" and
/// "Caja/BotonHome".
UIGameOverVs& BuildGameOverVsPanel(engine::Node& canvas, const ArteVersus& arte);

}  // namespace session
