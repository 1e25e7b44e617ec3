#include "session/mesa_tablero.h"

#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace session {
namespace {

// The tray is painted at half the screen's resolution: its edge is soft anyway.
constexpr float kTexelesPorPixel = 0.5f;

// Signed distance from (x, y) to a box of half-sizes `hx`, `hy` centred at the origin with
// corners of `radio`.
float Caja(float x, float y, float hx, float hy, float radio = 0) {
    const float qx = std::abs(x) - (hx - radio), qy = std::abs(y) - (hy - radio);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radio;
}

}  // namespace

const char* Nombre(MesaTablero::Forma forma) { return forma == MesaTablero::Forma::Giro ? "Giro" : "Cartas"; }

void MesaTablero::Ajustar(const board::Grid<int>& tablero, const board::BoardPlacement& lugar, float espacio,
                          bool gira) {
    forma = gira ? Forma::Giro : Forma::Cartas;
    carta = lugar.card;
    borde = lugar.rim;
    celdas.clear();
    for (int r = tablero.rows() - 1; r >= 0; --r) {
        std::string fila;
        for (int c = 0; c < tablero.columns(); ++c) fila += tablero(c, r) >= 0 ? '#' : '.';
        celdas.push_back(std::move(fila));
    }
    auto* imagen = node().GetComponent<engine::Image>();
    if (!imagen || lugar.tray.w <= 0 || lugar.tray.h <= 0 || carta <= 0) return;

    const float q = kTexelesPorPixel, w = lugar.tray.w, h = lugar.tray.h;
    const int tw = std::max(1, static_cast<int>(std::ceil(w * q))), th = std::max(1, static_cast<int>(std::ceil(h * q)));
    const float lado = carta, rim = borde;
    const float radio = std::min(2 * rim, lado / 2 + rim);
    const bool completo = std::none_of(celdas.begin(), celdas.end(),
                                       [](const std::string& fila) { return fila.find('.') != std::string::npos; });
    if (gira || completo) {
        // The room a board turns in, or a board with every card, is one rounded box over the
        // whole tray: its four corners painted once and the rest stretched (nine pieces of a
        // small picture) draw the same as a picture the tray's size, which on the largest
        // board is 1.3 MB held while the board is on the screen.
        const float r = radio * q;  // texels
        const int esquina = std::max(1, static_cast<int>(std::ceil(r)));
        const int texeles = 2 * esquina + 2;
        const float medio = static_cast<float>(texeles) / 2;
        auto textura = engine::ShapeTexture("mesa_r" + std::to_string(esquina), texeles, texeles,
                                            [=](float x, float y) { return Caja(x - medio, y - medio, medio, medio, r); });
        const auto e = static_cast<float>(esquina);
        imagen->SetType(engine::ImageType::Sliced);
        imagen->SetBorder({e, e, e, e}, 1 / q);
        imagen->SetSprite(std::move(textura));
        return;
    }
    // Else the union of a rounded box around each card, its rim wide, and of a plain box over
    // each gap between two neighbours (and where four meet), which would otherwise show the
    // notch of the rounded corners: one piece wherever cards stand together.
    const float paso = lado + espacio, ox = lugar.board.x - lugar.tray.x, oy = lugar.board.y - lugar.tray.y;
    const board::Grid<int> cartas = tablero;
    const float lejos = 4 * rim + lado;
    auto textura = engine::ShapeTexture(
        "mesa_" + std::to_string(tablero.columns()) + "x" + std::to_string(tablero.rows()), tw, th,
        [=](float tx, float ty) {
            const float x = tx / q, y = h - ty / q;  // from the tray's lower-left corner
            const int c0 = static_cast<int>(std::floor((x - ox) / paso));
            const int r0 = static_cast<int>(std::floor((y - oy) / paso));
            float d = lejos;
            const auto hay = [&cartas](int c, int r) { return cartas.Contains(c, r) && cartas(c, r) >= 0; };
            const float media = lado / 2 + rim, junta = espacio / 2 + radio;
            for (int c = c0 - 1; c <= c0 + 1; ++c)
                for (int r = r0 - 1; r <= r0 + 1; ++r) {
                    if (!hay(c, r)) continue;
                    const float cx = x - (ox + static_cast<float>(c) * paso + lado / 2);
                    const float cy = y - (oy + static_cast<float>(r) * paso + lado / 2);
                    d = std::min(d, Caja(cx, cy, media, media, radio));
                    if (hay(c + 1, r)) d = std::min(d, Caja(cx - paso / 2, cy, junta, media));
                    if (hay(c, r + 1)) d = std::min(d, Caja(cx, cy - paso / 2, media, junta));
                    if (hay(c + 1, r) && hay(c, r + 1) && hay(c + 1, r + 1))
                        d = std::min(d, Caja(cx - paso / 2, cy - paso / 2, junta, junta));
                }
            return d * q;
        });
    imagen->SetType(engine::ImageType::Simple);
    imagen->SetSprite(std::move(textura));
}

void MesaTablero::ExposeState(nlohmann::json& state) const {
    state["forma"] = Nombre(forma);
    state["celdas"] = celdas;
    state["carta"] = carta;
    state["borde"] = borde;
}

}  // namespace session
