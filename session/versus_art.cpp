/*
 * Draws a head-and-shoulders player figure in code and picks the colours for each side. The shapes
 * are distance functions, negative inside and positive outside, which FiguraJugador combines for
 * each pixel and turns into a soft-edged alpha. Coordinates are on a 256-unit grid, so the figure
 * keeps its proportions at any size.
 */
#include "session/versus_art.h"

#include "ui/style.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace session {
namespace {

// At the centre this gives -r, on the rim 0.
float Circulo(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Distance to an ellipse, close enough for a soft edge of one pixel.
float Elipse(float x, float y, float cx, float cy, float rx, float ry) {
    // k is 1 on the rim. The smaller radius turns it back into a length: exact along that axis, a
    // little short along the other.
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

}  // namespace

namespace colores_vs {
// Any value other than 0 counts as the red side.
engine::Color Lado(int jugador) { return jugador == 0 ? ui::style().colors.blue : ui::style().colors.red; }
engine::Color LadoOscuro(int jugador) {
    return jugador == 0 ? ui::style().colors.blueDark : ui::style().colors.redDark;
}
}  // namespace colores_vs

engine::TexturePtr FiguraJugador(int size, bool activo) {
    // Also replaces zero and negative sizes.
    size = std::max(size, 16);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float u = static_cast<float>(size) / 256.0f;  // drawn on a 256-pixel grid
    const float gris = activo ? 1.0f : 0.80f;
    const float opacidad = activo ? 1.0f : 0.55f;
    SDL_LockSurface(s);
    for (int py = 0; py < size; ++py) {
        // Rows are stepped by pitch, which can be larger than size * 4.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(py) * s->pitch;
        for (int px = 0; px < size; ++px) {
            // Samples the centre of the pixel.
            const float x = (static_cast<float>(px) + 0.5f) / u, y = (static_cast<float>(py) + 0.5f) / u;
            const float cabeza = Circulo(x, y, 128, 96, 44);
            // Shoulders: an ellipse cut by the round frame the figure sits in, kept clear of the head.
            float hombros = Elipse(x, y, 128, 232, 86, 78);
            // The larger of two distances keeps their overlap, here the part inside the frame.
            hombros = std::max(hombros, Circulo(x, y, 128, 128, 112));
            // Negating the distance cuts out the head grown by 9 units, which leaves a gap around
            // it.
            hombros = std::max(hombros, -(cabeza - 9));
            // The smaller distance joins both shapes; u converts grid units to pixels, so the edge
            // stays one pixel wide at any size.
            const float d = std::min(cabeza, hombros) * u;
            // Coverage runs from 1 at d = -0.5 through 0.5 on the edge to 0 at d = 0.5.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f) * opacidad;
            Uint8* p = row + static_cast<std::ptrdiff_t>(px) * 4;
            // Transparent pixels get the same grey, so filtering does not darken the edge.
            p[0] = p[1] = p[2] = static_cast<Uint8>(std::lround(gris * 255));
            p[3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    return std::make_shared<engine::Texture>(std::string(activo ? "jugador_activo_" : "jugador_inactivo_") +
                                                 std::to_string(size),
                                             s);
}

}  // namespace session
