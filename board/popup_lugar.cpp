#include "board/popup_lugar.h"

#include <algorithm>

namespace board {
namespace {

// Room left between a popup and the nearest card.
constexpr float kHolgura = 12;

}  // namespace

std::optional<LugarPopup> UbicarPopup(const engine::Rect& zona, std::span<const engine::Rect> cartas,
                                      engine::Vec2 tamanio, float escalaMinima) {
    if (tamanio.x <= 0 || tamanio.y <= 0 || zona.w <= 0 || zona.h <= 0) return std::nullopt;
    if (cartas.empty()) return LugarPopup{zona.Center(), std::min({1.0f, zona.w / tamanio.x, zona.h / tamanio.y})};

    float left = cartas[0].x, bottom = cartas[0].y, right = cartas[0].x + cartas[0].w, top = cartas[0].y + cartas[0].h;
    for (const engine::Rect& c : cartas) {
        left = std::min(left, c.x);
        bottom = std::min(bottom, c.y);
        right = std::max(right, c.x + c.w);
        top = std::max(top, c.y + c.h);
    }
    const float zonaRight = zona.x + zona.w, zonaTop = zona.y + zona.h;
    const float middleX = std::clamp((left + right) / 2, zona.x, zonaRight);

    // Each band as the rectangle the popup may fill; the popup then stands at its centre.
    struct Banda {
        engine::Rect rect;
        bool horizontal;  // above or below the cards: centred on them
    };
    const Banda bandas[] = {
        {{zona.x, top + kHolgura, zona.w, zonaTop - top - kHolgura}, true},
        {{zona.x, zona.y, zona.w, bottom - kHolgura - zona.y}, true},
        {{zona.x, zona.y, left - kHolgura - zona.x, zona.h}, false},
        {{right + kHolgura, zona.y, zonaRight - right - kHolgura, zona.h}, false},
    };
    std::optional<LugarPopup> best;
    for (const Banda& banda : bandas) {
        const engine::Rect& r = banda.rect;
        if (r.w <= 0 || r.h <= 0) continue;
        const float escala = std::min({1.0f, r.w / tamanio.x, r.h / tamanio.y});
        if (escala < escalaMinima || (best && escala <= best->escala)) continue;
        engine::Vec2 centro = r.Center();
        if (banda.horizontal) {
            // Over the cards' middle, moved in only as far as the band's ends ask.
            const float half = tamanio.x * escala / 2;
            centro.x = std::clamp(middleX, r.x + half, r.x + r.w - half);
        } else {
            // Beside the cards: level with their middle, kept inside the band.
            const float half = tamanio.y * escala / 2;
            centro.y = std::clamp((bottom + top) / 2, r.y + half, r.y + r.h - half);
        }
        best = LugarPopup{centro, escala};
    }
    return best;
}

}  // namespace board
