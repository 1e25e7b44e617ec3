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
///
/// Its look (`Aspecto`) tells the player what the card is in the move: the pick waiting for its
/// partner, a miss (tinted red, shaking once it is face up, until it turns back), or a found
/// pair (dimmed, a check, in the finder's colour) for the rest of the game. The look is drawn by
/// the children "Velo", "Marco" and "Sello" of "Imagen" (only while the face is drawn); a card
/// without them keeps the look as state only. The deal and the shake move only "Imagen" and the
/// marker, never the card node, so touches always land where the card rests.
class MemoryCard : public engine::CloneableComponent<MemoryCard> {
public:
    enum class Aspecto { Dorso, Elegida, Fallo, Encontrada };

    static constexpr int SPEED_TURN = 180;        ///< degrees per second of the card's own turn
    static constexpr float kFlipSeconds = 0.25f;  ///< presentation only
    static constexpr float kPopSeconds = 0.25f;   ///< presentation only
    /// A miss shakes from the end of the second card's flip for this long (presentation only).
    static constexpr float kShakeStart = kFlipSeconds;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeWidth = 0.06f;  ///< card widths, at its strongest
    static constexpr float kDealSeconds = 0.3f;  ///< one card's flight from the deck point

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
    /// The move's second card did not match: the miss look until the card turns back.
    void MarcarFallo();
    /// The card is found (`matchFound`) by side `lado`; the found look in `color` stays.
    void MarcarEncontrada(int lado, engine::Color color);
    /// Deals the card: it waits `retraso` seconds at `desde` (in the card's own units from where it
    /// rests, drawn small like a card on the deck) and flies to its place in `kDealSeconds`. Turning
    /// the card ends its flight at once.
    void Repartir(engine::Vec2 desde, float retraso);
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
    Aspecto aspecto() const { return aspecto_; }
    /// The colour of the look (the ring, the tint, the check); meaningless for `Dorso`.
    engine::Color colorAspecto() const { return colorAspecto_; }
    /// The side that found the card; -1 while it is not found.
    int ladoPareja() const { return ladoPareja_; }
    bool repartiendo() const { return dealTime_ < kDealSeconds; }
    bool sacudiendo() const { return shakeTime_ >= 0; }
    /// A flip, a pop, a shake or the deal is still being drawn.
    bool animating() const { return flipTime_ >= 0 || popTime_ >= 0 || sacudiendo() || repartiendo(); }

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
    /// Advances the animations by `dt` seconds and poses "Imagen" and the marker.
    void ApplyPresentation(float dt);
    void SetAspecto(Aspecto aspecto, engine::Color color);
    void ApplyLook();
    void FindLookNodes();

    float _rotarGrados = 0;
    float _rotarGradosPendientes = 0;

    engine::TexturePtr shown_;
    engine::Color tint_{1, 1, 1, 1};
    engine::SpriteRenderer* face_ = nullptr;
    engine::Node* faceNode_ = nullptr;
    float flipTime_ = -1;  // seconds into the flip; below 0 when none
    float popTime_ = -1;
    bool popped_ = false;

    Aspecto aspecto_ = Aspecto::Dorso;
    engine::Color colorAspecto_{1, 1, 1, 1};
    int ladoPareja_ = -1;
    float shakeTime_ = -1;  // seconds since the miss; below 0 when not shaking
    float dealTime_ = kDealSeconds;  // seconds into the flight (below 0: waiting on the deck)
    engine::Vec2 dealFrom_;
    engine::Vec3 markerRest_;
    bool dealMoved_ = false;  // the marker is away from markerRest_
    bool lookLookedUp_ = false;
    engine::SpriteRenderer* velo_ = nullptr;
    engine::SpriteRenderer* marco_ = nullptr;
    engine::Node* sello_ = nullptr;
    engine::SpriteRenderer* disco_ = nullptr;
};

/// The look's name as dumps show it ("Elegida").
const char* Nombre(MemoryCard::Aspecto aspecto);

}  // namespace board
