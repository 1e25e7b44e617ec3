#pragma once
#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace session {

/// The colours of the two sides of a versus game.
namespace colores_vs {
inline constexpr engine::Color kAzul{0.20f, 0.47f, 0.95f, 1};
inline constexpr engine::Color kAzulOscuro{0.10f, 0.25f, 0.62f, 1};
inline constexpr engine::Color kRojo{0.94f, 0.26f, 0.31f, 1};
inline constexpr engine::Color kRojoOscuro{0.62f, 0.11f, 0.17f, 1};

/// Side 0 is blue, side 1 red.
constexpr engine::Color Lado(int jugador) { return jugador == 0 ? kAzul : kRojo; }
constexpr engine::Color LadoOscuro(int jugador) { return jugador == 0 ? kAzulOscuro : kRojoOscuro; }
}  // namespace colores_vs

/// A side's player figure (head and shoulders), drawn in code on a transparent square of
/// `size` pixels: white and whole for the side to move, or faded grey for the side that waits.
/// It goes over a disc of the side's colour.
engine::TexturePtr FiguraJugador(int size, bool activo);

}  // namespace session
