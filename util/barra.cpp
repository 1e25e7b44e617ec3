/*
 * Maps a value within a range to an image's fill amount, which Update pushes every frame. The
 * colour and origin accessors work on the same image; without one, setters do nothing and getters
 * return a default.
 */
#include "util/barra.h"

#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace util {

float Barra::Fill() const {
    const float span = Maximo - Minimo;
    // With the range 0 to 100, a Valor of 25 gives 0.25 and 150 gives 1.5; an empty range gives 0
    // instead of dividing by zero.
    return span != 0 ? (Valor - Minimo) / span : 0.0f;
}

void Barra::Update() {
    if (engine::Image* image = Content.get()) image->SetFillAmount(Fill());
}

void Barra::ExposeState(nlohmann::json& state) const {
    state["Valor"] = Valor;
    state["Minimo"] = Minimo;
    state["Maximo"] = Maximo;
}

int Barra::FilterOrigin() const {
    const engine::Image* image = Content.get();
    return image ? image->fillOrigin() : 0;
}

void Barra::SetFilterOrigin(int origin) {
    if (engine::Image* image = Content.get()) image->SetFillOrigin(origin);
}

engine::Color Barra::ContentColor() const {
    const engine::Image* image = Content.get();
    return image ? image->color() : engine::Color{};
}

void Barra::SetContentColor(engine::Color color) {
    if (engine::Image* image = Content.get()) image->SetColor(color);
}

}  // namespace util
