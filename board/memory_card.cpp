/*
 * Keeps one card's state and draws it. Calls such as `TurnCard`, `Repartir` and `SetAspecto`
 * change the state and start timers; `Update` advances them through `ApplyPresentation`, which
 * combines flip, pop, shake and deal into one pose for the face node. The image wanted (`shown_`)
 * can run ahead of the texture on the sprite, because a flip swaps it halfway, and `ApplyLook`
 * follows the sprite so that overlays never lie on the back. Child nodes are found by name and
 * remembered.
 */
#include "board/memory_card.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_renderer.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace board {
namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kPopGrowth = 0.12f;
constexpr float kDeckScale = 0.55f;  // a card waiting on the deck point
constexpr float kMissTint = 0.30f;   // alpha of the red over a miss
constexpr int kShakeSwings = 3;

// Cubic ease: fast at first, then slowing, with 0.875 of the way done at half time.
float EaseOut(float u) { return 1 - (1 - u) * (1 - u) * (1 - u); }

std::string ColorHex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Exactly "#rrggbb" and the terminator; clamping in `byte` keeps each channel at two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

void Activate(engine::Node* node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}
}  // namespace

const char* Nombre(MemoryCard::Aspecto aspecto) {
    switch (aspecto) {
        case MemoryCard::Aspecto::Dorso: return "Dorso";
        case MemoryCard::Aspecto::Elegida: return "Elegida";
        case MemoryCard::Aspecto::Fallo: return "Fallo";
        case MemoryCard::Aspecto::Encontrada: return "Encontrada";
    }
    return "?";
}

// Leaves out the remembered child nodes and sprites, so a clone finds its own children instead of
// driving the original's. Animation timers are not copied either, so a clone does not continue a
// movement halfway.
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
      tint_(other.tint_),
      aspecto_(other.aspecto_),
      colorAspecto_(other.colorAspecto_),
      ladoPareja_(other.ladoPareja_) {}

engine::Node* MemoryCard::marker() {
    // Remembered once found; while there is none, each call looks again.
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
        // Without an "Imagen" child the card's own node stands in. `ApplyPresentation` checks for
        // this and then leaves the transform alone.
        if (!faceNode_) faceNode_ = &node();
        face_ = faceNode_->GetComponent<engine::SpriteRenderer>();
    }
    return face_;
}

void MemoryCard::SetMarker(bool shown) {
    if (engine::Node* m = marker()) m->SetActive(shown);
}

// Sets the wanted image and tint. The tint applies at once, while the image may wait for the
// middle of a flip.
void MemoryCard::Show(const engine::TexturePtr& image, engine::Color tint, bool flip) {
    const bool changed = image != shown_;
    shown_ = image;
    tint_ = tint;
    if (flip && changed) {
        flipTime_ = 0;  // the sprite switches image halfway through
    } else if (flipTime_ < 0 || flipTime_ >= kFlipSeconds / 2) {
        // No flip is running, or it is past its swap, so the image can change now. In the first
        // half nothing is done here, since the coming swap reads `shown_` and picks up the new
        // image.
        if (auto* sprite = face()) sprite->SetTexture(shown_);
    }
    if (auto* sprite = face()) sprite->SetColor(tint_);
    ApplyLook();
}

void MemoryCard::FindLookNodes() {
    if (lookLookedUp_) return;
    // Set before the search, so a card without overlays does not search again at every change of
    // look.
    lookLookedUp_ = true;
    face();
    if (!faceNode_) return;
    auto sprite = [this](const char* name) {
        engine::Node* n = faceNode_->Find(name);
        return n ? n->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    velo_ = sprite("Velo");
    marco_ = sprite("Marco");
    sello_ = faceNode_->Find("Sello");
    disco_ = sprite("Sello/Disco");
}

void MemoryCard::SetAspecto(Aspecto aspecto, engine::Color color) {
    aspecto_ = aspecto;
    colorAspecto_ = color;
    // Zero starts the shake and a negative value means idle, so any other look also stops a shake
    // in progress.
    shakeTime_ = aspecto == Aspecto::Fallo ? 0.0f : -1.0f;
    ApplyLook();
}

// The overlays show only while the face is drawn: a card turning over shows them from the
// moment its face comes round.
void MemoryCard::ApplyLook() {
    FindLookNodes();
    const auto* sprite = face();
    // Compares the texture on the sprite and not `isTurned`, which changes as soon as the card is
    // touched. The test on `imagen` keeps two null textures from counting as a face.
    const bool faceDrawn = sprite && imagen && sprite->texture() == imagen;
    const Aspecto shown = faceDrawn ? aspecto_ : Aspecto::Dorso;
    if (marco_) {
        Activate(&marco_->node(), shown != Aspecto::Dorso);
        marco_->SetColor(colorAspecto_);
    }
    if (velo_) {
        Activate(&velo_->node(), shown == Aspecto::Fallo || shown == Aspecto::Encontrada);
        // A miss is washed red; a found card is dimmed towards its finder's colour.
        const engine::Color& c = colorAspecto_;
        const engine::Color& done = ui::style().colors.cardDone;
        velo_->SetColor(shown == Aspecto::Fallo
                            ? engine::Color{c.r, c.g, c.b, kMissTint}
                            : engine::Color{(c.r + done.r) / 2, (c.g + done.g) / 2, (c.b + done.b) / 2, done.a});
    }
    Activate(sello_, shown == Aspecto::Encontrada);
    if (disco_) disco_->SetColor(colorAspecto_);
}

void MemoryCard::MarcarFallo() { SetAspecto(Aspecto::Fallo, ui::style().colors.cardMiss); }

void MemoryCard::MarcarEncontrada(int lado, engine::Color color) {
    // With the look set here too, the check in `Update` starts the pop but keeps this side and
    // colour.
    matchFound = true;
    ladoPareja_ = lado;
    SetAspecto(Aspecto::Encontrada, color);
}

void MemoryCard::Repartir(engine::Vec2 desde, float retraso) {
    // Read only when no earlier deal has displaced the marker; otherwise a position in mid-flight
    // would be kept as its resting place.
    if (engine::Node* m = marker(); m && !dealMoved_) markerRest_ = m->localPosition();
    dealMoved_ = true;
    dealFrom_ = desde;
    // A negative time is the wait: a delay of 0.3 starts at -0.3, and the clamp in
    // `ApplyPresentation` holds the card at the deck until 0.
    dealTime_ = -std::max(retraso, 0.0f);
    // Puts the card at the deck right away, without waiting for its next update.
    ApplyPresentation(0);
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
    if (repartiendo()) {
        dealTime_ = kDealSeconds;  // a touched card lands at once
        // With the deal time at its end, a step of 0 rewrites the pose without the deal's offset
        // and scale.
        ApplyPresentation(0);
    }
    if (isTurned) {
        ++vueltas;
        SetAspecto(Aspecto::Elegida, ui::style().colors.cardPick);
        Show(imagen, tint_, true);
    } else {
        // Done before the flip so that the overlays vanish at once, although the face is still
        // drawn for the first half. The colour is passed back unchanged.
        SetAspecto(Aspecto::Dorso, colorAspecto_);
        Show(imagenBack, tint_, true);
    }
}

void MemoryCard::Rotar(float angulo) {
    // This one only marks a turn as running; the other holds the degrees left and is counted down
    // in `Update`.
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
    if (!matchFound) {
        isTurned = false;
        SetAspecto(Aspecto::Dorso, colorAspecto_);  // a half-made move is dropped
    }
    Show(matchFound ? imagen : imagenBack, kWhite, !matchFound);
    if (vueltas == 0) SetMarker(true);
}

void MemoryCard::Update() {
    const float dt = engine().time().deltaTime;
    if (_rotarGrados > 0) {
        const float step = static_cast<float>(SPEED_TURN) * dt;
        if (_rotarGradosPendientes - step > 0) {
            node().Rotate(step);
            _rotarGradosPendientes -= step;
        } else {
            // The last step turns just the remainder, so the total is exact whatever the frame
            // rate: with 3° left and a step of 5°, it turns 3°.
            node().Rotate(_rotarGradosPendientes);
            _rotarGrados = 0;
            _rotarGradosPendientes = 0;
        }
    }
    // Catches `matchFound` however it was set, and `popped_` limits the pop to once. A card that
    // was not marked through `MarcarEncontrada` gets its look here, with side 0 if none is known.
    if (matchFound && !popped_) {
        popped_ = true;
        popTime_ = 0;
        if (aspecto_ != Aspecto::Encontrada) MarcarEncontrada(ladoPareja_ < 0 ? 0 : ladoPareja_, ui::style().colors.cardFound);
    }
    if (animating()) ApplyPresentation(dt);
}

// Builds the pose afresh from the timers, so effects can overlap without adding up errors and the
// pose returns to rest once they end. A `dt` of 0 just applies the current state.
void MemoryCard::ApplyPresentation(float dt) {
    float scaleX = 1, scale = 1, shakeX = 0, dealScale = 1;
    engine::Vec2 dealOffset{0, 0};
    if (flipTime_ >= 0) {
        const float half = kFlipSeconds / 2;
        // Read before the time advances, so the swap below happens once per flip, even if one long
        // frame jumps past both the middle and the end.
        const bool firstHalf = flipTime_ < half;
        flipTime_ += dt;
        if (firstHalf && flipTime_ >= half) {
            if (auto* sprite = face()) sprite->SetTexture(shown_);
            // The face has just appeared or gone, which decides whether the overlays show.
            ApplyLook();
        }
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
            // Rises to 1.12 halfway and is back at 1 by the end.
            scale = 1 + kPopGrowth * std::sin(std::numbers::pi_v<float> * popTime_ / kPopSeconds);
        }
    }
    if (shakeTime_ >= 0) {
        shakeTime_ += dt;
        // Negative until `kShakeStart` has passed, so the shake waits that long before it moves
        // anything.
        const float u = (shakeTime_ - kShakeStart) / kShakeSeconds;
        if (u >= 1) {
            shakeTime_ = -1;  // and the face is back exactly where it rests
        } else if (u > 0) {
            const float swing = std::sin(2 * std::numbers::pi_v<float> * kShakeSwings * u);
            // Three full swings whose width fades linearly to 0, so the end has no jump.
            shakeX = kShakeWidth * swing * (1 - u);
        }
    }
    if (dealTime_ < kDealSeconds) {
        dealTime_ += dt;
        if (dealTime_ < kDealSeconds) {
            const float e = EaseOut(std::clamp(dealTime_ / kDealSeconds, 0.0f, 1.0f));
            // At half the deal time 0.125 of the offset is left and the scale is 0.55 + 0.45 ×
            // 0.875 ≈ 0.94.
            dealOffset = {dealFrom_.x * (1 - e), dealFrom_.y * (1 - e)};
            dealScale = kDeckScale + (1 - kDeckScale) * e;
        } else {
            dealTime_ = kDealSeconds;
        }
    }
    face();
    // Only a separate face node is moved; writing to the card's own node would overwrite its place
    // on the board.
    if (faceNode_ && faceNode_ != &node()) {
        faceNode_->SetLocalScale({scaleX * scale * dealScale, scale * dealScale, 1});
        faceNode_->SetLocalPosition({dealOffset.x + shakeX, dealOffset.y, 0});
    }
    // The marker is not below the face, so the deal's offset and scale are repeated for it. Its
    // resting position is scaled too, which keeps it in the same corner of the shrunken card.
    if (engine::Node* m = marker(); m && dealMoved_) {
        m->SetLocalScale({dealScale, dealScale, 1});
        m->SetLocalPosition(
            {markerRest_.x * dealScale + dealOffset.x, markerRest_.y * dealScale + dealOffset.y, markerRest_.z});
        // Cleared only after the resting pose has been written, so the next `Repartir` can read
        // the true resting place.
        if (!repartiendo()) dealMoved_ = false;  // back at rest: left alone from now on
    }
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
    state["aspecto"] = Nombre(aspecto_);
    // `colorAspecto_` keeps the last look's colour after the card returns to its back, so it is
    // not reported then.
    state["colorAspecto"] = aspecto_ == Aspecto::Dorso ? "" : ColorHex(colorAspecto_);
    state["ladoPareja"] = ladoPareja_;
    state["repartiendo"] = repartiendo();
}

}  // namespace board
