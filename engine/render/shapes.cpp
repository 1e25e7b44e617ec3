#include "engine/render/shapes.h"

#include "engine/render/rounding.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Coverage of pixel (x, y) by a shape given as a signed distance (negative inside).
template <class Distance>
SDL_Surface* PaintSurface(int w, int h, const Distance& distance) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(RoundToInt(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// Painted when first drawn and painted again when wanted after the renderer let the pixels
// go, as a file's picture is read again: a shape as large as the board's tray would
// otherwise be held twice, as pixels and as the renderer's copy.
template <class Distance>
TexturePtr Paint(const std::string& name, int w, int h, Distance distance) {
    return std::make_shared<Texture>(name, w, h, [w, h, distance] { return PaintSurface(w, h, distance); });
}

}  // namespace

TexturePtr RoundedRectTexture(int size, int radius) {
    size = std::max(size, 2);
    radius = std::clamp(radius, 0, size / 2);
    const float half = static_cast<float>(size) / 2, r = static_cast<float>(radius);
    return Paint("rounded_" + std::to_string(size) + "_" + std::to_string(radius), size, size, [=](float x, float y) {
        const float qx = std::abs(x - half) - (half - r), qy = std::abs(y - half) - (half - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

TexturePtr CircleTexture(int diameter) {
    diameter = std::max(diameter, 2);
    const float r = static_cast<float>(diameter) / 2;
    return Paint("circle_" + std::to_string(diameter), diameter, diameter,
                 [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

TexturePtr ShapeTexture(const std::string& name, int w, int h, const std::function<float(float, float)>& distance) {
    return Paint(name, std::max(w, 1), std::max(h, 1), distance);
}

}  // namespace engine
