#include "board/memory_card.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace board {
namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kPopGrowth = 0.12f;
}  // namespace

MemoryCard::MemoryCard(const MemoryCard& other)
    : CloneableComponent(other),
      imagen(other.imagen),
      imagenBack(other.imagenBack),
      codigo(other.codigo),
      fila(other.fila),
      columna(other.columna),
      isTurned(other.isTurned),
      matchFound(other.matchFound),
      vueltas(other.vueltas),
      shown_(other.shown_),
      tint_(other.tint_) {}

engine::Node* MemoryCard::marker() {
    if (!Marcador) Marcador = node().Find("Marcador");
    return Marcador;
}

const engine::Node* MemoryCard::markerConst() const { return Marcador ? Marcador : node().Find("Marcador"); }

bool MemoryCard::markerShown() const {
    const engine::Node* m = markerConst();
    return m && m->activeSelf();
}

engine::SpriteRenderer* MemoryCard::face() {
    if (!face_) {
        faceNode_ = node().Find("Imagen");
        if (!faceNode_) faceNode_ = &node();
        face_ = faceNode_->GetComponent<engine::SpriteRenderer>();
    }
    return face_;
}

void MemoryCard::SetMarker(bool shown) {
    if (engine::Node* m = marker()) m->SetActive(shown);
}

void MemoryCard::Show(const engine::TexturePtr& image, engine::Color tint, bool flip) {
    const bool changed = image != shown_;
    shown_ = image;
    tint_ = tint;
    if (flip && changed) {
        flipTime_ = 0;  // the sprite switches image halfway through
    } else if (flipTime_ < 0 || flipTime_ >= kFlipSeconds / 2) {
        if (auto* sprite = face()) sprite->SetTexture(shown_);
    }
    if (auto* sprite = face()) sprite->SetColor(tint_);
}

void MemoryCard::SetCard(engine::TexturePtr spimagen, engine::TexturePtr spback, bool ShowMarcador) {
    imagen = std::move(spimagen);
    imagenBack = std::move(spback);
    SetMarker(ShowMarcador);
    Show(imagenBack, kWhite, false);
}

void MemoryCard::Awake() {
    // What the card shows on its first frame; done on entering the screen so that a touch on
    // the board's first frame (the board updates before its cards) is never undone.
    isTurned = false;
    Show(imagenBack, tint_, false);
}

void MemoryCard::TurnCard() {
    isTurned = !isTurned;
    if (markerShown()) SetMarker(false);
    if (isTurned) {
        ++vueltas;
        Show(imagen, tint_, true);
    } else {
        Show(imagenBack, tint_, true);
    }
}

void MemoryCard::Rotar(float angulo) {
    _rotarGrados = angulo;
    _rotarGradosPendientes = angulo;
}

void MemoryCard::MostrarCartaHint() {
    SetMarker(false);
    if (matchFound) {
        Show(imagen, kGrey, false);
    } else {
        Show(imagen, kWhite, true);
        ++vueltas;
    }
}

void MemoryCard::OcultarCartaHint() {
    Show(matchFound ? imagen : imagenBack, kWhite, !matchFound);
    if (vueltas == 0) SetMarker(true);
    if (!matchFound) isTurned = false;
}

void MemoryCard::Update() {
    const float dt = engine().time().deltaTime;
    if (_rotarGrados > 0) {
        const float step = static_cast<float>(SPEED_TURN) * dt;
        if (_rotarGradosPendientes - step > 0) {
            node().Rotate(step);
            _rotarGradosPendientes -= step;
        } else {
            node().Rotate(_rotarGradosPendientes);
            _rotarGrados = 0;
            _rotarGradosPendientes = 0;
        }
    }
    if (matchFound && !popped_) {
        popped_ = true;
        popTime_ = 0;
    }
    if (animating()) ApplyPresentation();
}

void MemoryCard::ApplyPresentation() {
    const float dt = engine().time().deltaTime;
    float scaleX = 1, scale = 1;
    if (flipTime_ >= 0) {
        const float half = kFlipSeconds / 2;
        const bool firstHalf = flipTime_ < half;
        flipTime_ += dt;
        if (firstHalf && flipTime_ >= half)
            if (auto* sprite = face()) sprite->SetTexture(shown_);
        if (flipTime_ >= kFlipSeconds) {
            flipTime_ = -1;
        } else {
            // Eased like a card turning about its upright axis: quick at the edge, slow face on.
            scaleX = std::abs(std::cos(std::numbers::pi_v<float> * flipTime_ / kFlipSeconds));
        }
    }
    if (popTime_ >= 0) {
        popTime_ += dt;
        if (popTime_ >= kPopSeconds) {
            popTime_ = -1;
        } else {
            scale = 1 + kPopGrowth * std::sin(std::numbers::pi_v<float> * popTime_ / kPopSeconds);
        }
    }
    face();
    if (faceNode_ && faceNode_ != &node()) faceNode_->SetLocalScale({scaleX * scale, scale, 1});
}

void MemoryCard::ExposeState(nlohmann::json& state) const {
    state["codigo"] = codigo;
    state["fila"] = fila;
    state["columna"] = columna;
    state["isTurned"] = isTurned;
    state["caraVisible"] = shown_ && shown_ == imagen;  // also during a hint, which leaves isTurned alone
    state["matchFound"] = matchFound;
    state["vueltas"] = vueltas;
    state["marcador"] = markerShown();
}

}  // namespace board
