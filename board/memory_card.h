#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace board {

/// One tile of the board: shows its back or its face, remembers whether it is face up, found,
/// and how often its face was shown, carries the not-yet-turned marker and can turn about its
/// own centre. Takes no input; the board drives it.
///
/// The card node carries the collider and the tag "Carta"; its face display is the sprite of
/// the child "Imagen" (or of the card node itself), its marker the child "Marcador".
/// State changes at once; the flip (a quarter of a second) and the pop of a found pair only
/// animate it.
class MemoryCard : public engine::CloneableComponent<MemoryCard> {
public:
    static constexpr int SPEED_TURN = 180;        ///< degrees per second of the card's own turn
    static constexpr float kFlipSeconds = 0.25f;  ///< presentation only
    static constexpr float kPopSeconds = 0.25f;   ///< presentation only

    engine::TexturePtr imagen;      ///< face
    engine::TexturePtr imagenBack;  ///< back
    int codigo = 0;                 ///< motif code; equal codes pair up
    int fila = 0;                   ///< row of the card's cell; never changes
    int columna = 0;                ///< column of the card's cell; never changes
    /// The marker child; found by the name "Marcador" when not set.
    engine::Node* Marcador = nullptr;
    bool isTurned = false;
    bool matchFound = false;
    /// Times the face was shown: each turn face up and each hint while not matched.
    int vueltas = 0;

    MemoryCard() = default;
    /// Copies the card's values, not its links to the template's nodes.
    MemoryCard(const MemoryCard& other);

    /// Sets both images, shows the marker exactly when `ShowMarcador`, and shows the back.
    void SetCard(engine::TexturePtr spimagen, engine::TexturePtr spback, bool ShowMarcador);
    /// Turns the card over: face up counts one more `vueltas`; the marker goes away.
    void TurnCard();
    /// Starts a turn of `angulo` degrees about the card's centre at 180 degrees per second of
    /// scaled time; 0 or less does nothing.
    void Rotar(float angulo);
    /// Shows the face for a hint (grey when found; counts `vueltas` when not found).
    void MostrarCartaHint();
    /// Ends the hint: a card not found goes face down; a found one stays face up.
    void OcultarCartaHint();

    /// The image the card shows by the rules (a flip may still be drawing the other side).
    const engine::TexturePtr& shownImage() const { return shown_; }
    engine::Color tint() const { return tint_; }
    bool markerShown() const;
    float rotarGrados() const { return _rotarGrados; }
    float rotarGradosPendientes() const { return _rotarGradosPendientes; }
    /// A flip or a pop is still being drawn.
    bool animating() const { return flipTime_ >= 0 || popTime_ >= 0; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Node* marker();
    const engine::Node* markerConst() const;
    engine::SpriteRenderer* face();
    void SetMarker(bool shown);
    void Show(const engine::TexturePtr& image, engine::Color tint, bool flip);
    void ApplyPresentation();

    float _rotarGrados = 0;
    float _rotarGradosPendientes = 0;

    engine::TexturePtr shown_;
    engine::Color tint_{1, 1, 1, 1};
    engine::SpriteRenderer* face_ = nullptr;
    engine::Node* faceNode_ = nullptr;
    float flipTime_ = -1;  // seconds into the flip; below 0 when none
    float popTime_ = -1;
    bool popped_ = false;
};

}  // namespace board
