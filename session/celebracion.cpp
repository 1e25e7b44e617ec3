/*
 * Shows up to two golden bursts at given screen points, plays a chime, and hides the bursts again
 * after half a second. BuildCelebracion creates the bursts once, each with its own one-clip
 * animator, and Celebrar reuses them by moving them and switching them off and on. The results
 * panel is timed separately: its entrance clip holds it invisible for the same kSegundos, so both
 * must start together for the panel to follow the bursts. The entrance has to be added to a panel
 * before it can be played.
 */
#include "session/celebracion.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "shell/sound_manager.h"
#include "ui/build.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>

namespace session {
namespace {

using engine::Node;
using engine::Vec2;

constexpr int kChispas = 10;
constexpr float kRayos = 560, kChispa = 64, kVuelo = 300;
constexpr engine::Color kOro{1.0f, 0.84f, 0.30f, 0.95f};
constexpr const char* kClipEntrada = "EntradaTrasCelebracion";
constexpr float kSubida = 420;  // how far below its place the results box starts

Node& Destello(Node& celebracion, int n) {
    const ui::Style& s = ui::style();
    Node& destello = celebracion.CreateChild("Destello" + std::to_string(n));
    ui::Picture(ui::Box(destello, "Rayos", {kRayos, kRayos}), ui::Arte("UI/burst"), kOro);
    // The last keys below stand at 0.5, the present value of kSegundos; changing that constant
    // means changing them too.
    engine::AnimationClip clip("Destello", Celebracion::kSegundos);
    clip.Scale("Rayos", {{0, {0.15f, 0.15f}}, {0.18f, {1.0f, 1.0f}}, {0.5f, {1.25f, 1.25f}}});
    clip.Rotation("Rayos", {{0, 0}, {0.5f, n == 1 ? 50.0f : -50.0f}});
    clip.Alpha("", {{0, 1}, {0.3f, 1}, {0.5f, 0}});
    for (int i = 0; i < kChispas; ++i) {
        const std::string name = "Chispa" + std::to_string(i + 1);
        ui::Picture(ui::Box(destello, name, {kChispa, kChispa}), ui::Arte(s.art.star));
        // Evenly round the card, every other spark a little shorter, the second burst turned half a step.
        const float angulo = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + (n == 1 ? 0.0f : 0.5f)) / kChispas;
        // Neighbouring sparks are 36 degrees apart: in the first burst spark 0 flies 300 units to
        // the right and spark 1 flies 210 units at 36 degrees, while the second burst starts at 18
        // degrees.
        const float lejos = kVuelo * (i % 2 == 0 ? 1.0f : 0.7f);
        const Vec2 hacia{std::cos(angulo) * lejos, std::sin(angulo) * lejos};
        // Covers 80 percent of the way in the first half of the time, so the spark shoots out and
        // then slows.
        clip.Offset(name, {{0, {0, 0}}, {0.25f, hacia * 0.8f}, {0.5f, hacia}});
        clip.Scale(name, {{0, {0.3f, 0.3f}}, {0.12f, {1.2f, 1.2f}}, {0.5f, {0.5f, 0.5f}}});
        clip.Rotation(name, {{0, 0}, {0.5f, i % 2 == 0 ? 160.0f : -160.0f}});
    }
    destello.AddComponent<engine::Animator>().AddClip(std::move(clip));
    destello.SetActive(false);
    return destello;
}

}  // namespace

void Celebracion::Celebrar(std::span<const Vec2> puntos) {
    celebrando_ = true;
    // Numbers this celebration so the delayed end can tell whether a newer one has begun;
    // otherwise the first timer would hide the second one's bursts early.
    const int vez = ++veces_;
    for (std::size_t i = 0; i < Destellos.size(); ++i) {
        Node* destello = Destellos[i].get();
        if (!destello) continue;
        // Hidden first even if already showing, so that activating it below is a real change; a
        // burst beyond the given points stays hidden.
        destello->SetActive(false);
        if (i >= puntos.size()) continue;
        destello->SetPosition({puntos[i].x, puntos[i].y, destello->position().z});
        destello->SetActive(true);  // the burst's clip starts over
    }
    if (AudioCelebracion) shell::SoundManager::Instance().PlaySingle(AudioCelebracion);
    Invoke(kSegundos, [this, vez] {
        if (vez != veces_) return;  // a later celebration runs its own time
        celebrando_ = false;
        for (const auto& d : Destellos)
            if (Node* destello = d.get()) destello->SetActive(false);
    });
}

void Celebracion::ExposeState(nlohmann::json& state) const { state["celebrando"] = celebrando_; }

Celebracion& BuildCelebracion(Node& canvas) {
    Node& node = canvas.CreateChild("Celebracion");
    auto& celebracion = node.AddComponent<Celebracion>();
    for (int n = 1; n <= 2; ++n) celebracion.Destellos.emplace_back(&Destello(node, n));
    celebracion.AudioCelebracion = engine::Engine::Current().audio().LoadClip("Sounds/Celebracion");
    return celebracion;
}

void AgregarEntradaTrasCelebracion(ui::ModalPanel& panel) {
    auto* animator = panel.node().GetComponent<engine::Animator>();
    if (!animator) return;
    const float t = Celebracion::kSegundos;
    // With kSegundos at 0.5 the panel is invisible until 0.5, opaque at 0.66, 16 units above its
    // place at 0.78 and at rest at 0.9.
    animator->AddClip(engine::AnimationClip(kClipEntrada, t + 0.4f)
                          .Alpha("", {{0, 0}, {t, 0}, {t + 0.16f, 1}})
                          .Scale("Caja", {{0, {0.94f, 0.94f}}, {t, {0.94f, 0.94f}}, {t + 0.28f, {1.01f, 1.01f}}, {t + 0.4f, {1, 1}}})
                          .Offset("Caja", {{0, {0, -kSubida}}, {t, {0, -kSubida}}, {t + 0.28f, {0, 16}}, {t + 0.4f, {0, 0}}}));
}

void EntrarTrasCelebracion(Node& panel) {
    if (auto* animator = panel.GetComponent<engine::Animator>()) animator->Play(kClipEntrada);
}

}  // namespace session
