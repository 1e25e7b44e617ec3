#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <span>
#include <vector>

namespace engine {
class Node;
}
namespace ui {
class ModalPanel;
}

namespace session {

/// Half a second of celebration when a board is complete, before the results panel comes
/// in: a golden burst with sparks flying out of each card of the last pair, and a chime.
/// Only a look: the game has ended and the results are already decided (and shown, taking
/// touches) when it starts.
class Celebracion : public engine::Component {
public:
    static constexpr float kSegundos = 0.5f;

    engine::AudioClipPtr AudioCelebracion;
    /// The bursts, one per card of the last pair; built hidden.
    std::vector<engine::Ref<engine::Node>> Destellos;

    /// Starts the celebration at these screen points (pixels), one burst each.
    void Celebrar(std::span<const engine::Vec2> puntos);
    bool celebrando() const { return celebrando_; }

    void ExposeState(nlohmann::json& state) const override;

private:
    bool celebrando_ = false;
    int veces_ = 0;
};

/// Builds "Celebracion" under `canvas` with its bursts "Destello1", "Destello2" (each
/// "Rayos" and the sparks "Chispa1..") and the chime. Build it before the panels, which draw
/// over it.
Celebracion& BuildCelebracion(engine::Node& canvas);

/// Gives a results panel its entrance after the celebration: shown at once (it already
/// takes touches), its art waits `Celebracion::kSegundos`, then fades in while its box slides
/// up into place. `EntrarTrasCelebracion` plays it; shown any other way the panel opens as
/// every panel does.
void AgregarEntradaTrasCelebracion(ui::ModalPanel& panel);
void EntrarTrasCelebracion(engine::Node& panel);

}  // namespace session
