#pragma once
#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace session {

/// The colours of the two sides of a versus game: side 0 is blue, side 1 red.
namespace colores_vs {
engine::Color Lado(int jugador);
engine::Color LadoOscuro(int jugador);
}  // namespace colores_vs

/// A side's player figure (head and shoulders), drawn in code on a transparent square of
/// `size` pixels: white and whole for the side to move, or faded grey for the side that waits.
/// It goes over a disc of the side's colour. It stands in for the drawn player of the packed
/// art ("UI/jugador_activo", "UI/jugador_inactivo") when that is missing.
engine::TexturePtr FiguraJugador(int size, bool activo);

}  // namespace session
