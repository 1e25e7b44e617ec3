#include "board/card_look_art.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace board {
namespace {

// A white square whose alpha at each pixel centre (in units of 0..1 across) is `alpha(x, y)`.
template <class Alpha>
engine::TexturePtr Paint(const std::string& name, int size, Alpha alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < size; ++x) {
            const float a = std::clamp(alpha((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n),
                                       0.0f, 1.0f);
            Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    return std::make_shared<engine::Texture>(name, s);
}

// Signed distance (negative inside) to a rounded square centred on 0.5, 0.5.
float RoundedSquare(float x, float y, float half, float radius) {
    const float qx = std::abs(x - 0.5f) - (half - radius), qy = std::abs(y - 0.5f) - (half - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * vx, y - ay - t * vy);
}

}  // namespace

engine::TexturePtr MarcoCartaTexture(int size) {
    size = std::max(size, 16);
    const float px = 1.0f / static_cast<float>(size);
    // The faces' rim is about 4 % of the card with corners of 13 %: the ring lies over it.
    constexpr float kRadius = 0.135f, kWidth = 0.05f, kGlow = 0.11f;
    return Paint("marco_carta_" + std::to_string(size), size, [=](float x, float y) {
        const float d = RoundedSquare(x, y, 0.5f, kRadius);  // 0 on the card's edge, negative inside
        const float inside = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        const float band = std::clamp((kWidth + d) / px + 0.5f, 0.0f, 1.0f);  // 1 within the ring
        const float t = std::clamp((-d - kWidth) / kGlow, 0.0f, 1.0f);
        const float glow = 0.55f * (1 - t) * (1 - t);
        return inside * (band + (1 - band) * glow);
    });
}

engine::TexturePtr CheckTexture(int size) {
    size = std::max(size, 16);
    const float px = 1.0f / static_cast<float>(size);
    constexpr float kHalfStroke = 0.085f;
    return Paint("check_" + std::to_string(size), size, [=](float x, float y) {
        const float d = std::min(Segment(x, y, 0.24f, 0.52f, 0.43f, 0.71f), Segment(x, y, 0.43f, 0.71f, 0.77f, 0.33f));
        return 0.5f - (d - kHalfStroke) / px;
    });
}

}  // namespace board
