#pragma once
#include "board/card_swap.h"
#include "board/datos_jugador_tablero.h"
#include "board/enm_estado_tablero.h"
#include "board/grid.h"
#include "board/pair_draw.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace board {

class MemoryCard;

/// The playing field of one game: deals a grid of cards from a deck of images, fits itself into
/// its container, takes touches, scores pairs for the side to move, turns mismatches back,
/// passes turns, swaps and turns cards on request, shows all faces for a hint, and reports
/// through five notifications. Knows nothing of levels or screens.
///
/// A controller sets `ContenedorTablero`, the listeners, `Jugadores`, `QuitaParesEncontrados`,
/// `MostrarCartaNoGirada` and `CardImages`, deals with `initTablero`, and switches `Estado`.
/// All timing is scaled time; the delayed steps (mismatch back after `tiempoError`, next turn
/// after 1.1 s, end of a card turn after 1 s, removal of found pairs after 0.3 s) keep running
/// while the board is `Inactivo`. Main thread only.
class TableroFichas : public engine::Component {
public:
    static constexpr float TIEMPO_SWAP = CardSwap::TIEMPO_SWAP;
    static constexpr int CANT_MOTIVOS_CARTA = board::CANT_MOTIVOS_CARTA;
    static constexpr float kTiempoCambioTurno = 1.1f;
    static constexpr float kTiempoQuitaPares = 0.3f;
    static constexpr float kTiempoGiroFichas = 1.0f;
    static constexpr const char* kPopupTemplate = "Prefabs/PopUpCombo";
    /// The smallest share of its size a popup may shrink to inside `ZonaPopups`.
    static constexpr float kEscalaPopupEnZona = 0.8f;

    /// Every card present is matched; the board has already set itself `Inactivo`.
    engine::Event<> FinTablero;
    /// A move ended in a mismatch (the side that moved), right after its second card.
    engine::Event<int> FinJugada;
    /// The turn passed to this side (two or more sides only).
    engine::Event<int> InicioTurno;
    /// A move turned a card face up: fila, columna, nroCarta (1 or 2), codigo.
    engine::Event<int, int, int, int> CartaSeleccionada;
    /// A move ended in a pair (the side that found it); after `FinTablero` for the last pair.
    engine::Event<int> ParEncontrado;

    /// The card every card is cloned from; its face width is the card size.
    std::unique_ptr<engine::Node> fichaPlantilla;
    /// The screen area the board fills (its bounds: canvas pixels, or world units).
    engine::Ref<engine::Node> ContenedorTablero;
    /// Where bonus popups go when it has room for them beside the cards (a canvas area, such
    /// as the screen below the header); unset or too tight, the whole screen is used.
    engine::Ref<engine::Node> ZonaPopups;
    float EspacioCartas = 0.08f;                 ///< gap between cards, board units (a card is 1)
    float tiempoError = 1.0f;                    ///< seconds a mismatch stays face up
    std::vector<engine::TexturePtr> CardImages;  ///< the deck's faces; motif code = index
    std::vector<engine::TexturePtr> BackImage;   ///< back designs
    engine::AudioClipPtr AudioCarta;
    engine::AudioClipPtr AudioEncuentraPareja;
    engine::AudioClipPtr AudioCombo;
    engine::AudioClipPtr AudioLucky;
    engine::AudioClipPtr AudioCombo2;
    /// A miss in a one-side game, once the second card is face up.
    engine::AudioClipPtr AudioError;
    /// Each side's colour for the pairs it finds; a side without one (the solo game) gets the
    /// style table's found colour.
    std::vector<engine::Color> ColorJugador;
    /// The deal: the last card leaves the deck point this long after the first.
    static constexpr float kRepartoSeconds = 0.4f;

    std::vector<DatosJugadorTablero> Jugador;  ///< one per side, sized by `initTablero`
    int Jugadores = 1;
    enmEstadoTablero Estado = enmEstadoTablero::Inactivo;
    bool isMoving = false;  ///< a swap or a turn of the cards is running
    bool QuitaParesEncontrados = false;
    bool MostrarCartaNoGirada = false;

    TableroFichas();
    ~TableroFichas() override;

    /// Deals `tablero` ([columnas, filas] motif codes; negative = no card). False, logged as a
    /// range error, when a code has no image or the grid does not match; nothing is dealt then.
    bool initTablero(int filas, int columnas, const Grid<int>& tablero);
    /// Deals a random grid (`GenerarTablero`); false, logged, beyond 72 cards.
    bool initTablero(int filas, int columnas);

    /// Turns every card by `grados` about its own centre; `isMoving` for 1 second.
    void RotarFichas(float grados);
    /// Moves up to `CantCartas` unmatched cards one step around a ring over 1 second.
    void CambiarCartas(int CantCartas);
    /// Shows every face (hint). The caller keeps the board `Inactivo` meanwhile.
    void MostrarCartasHint();
    /// Ends the hint: drops a half-made move; every card not matched goes face down.
    void OcultarCartasHint();
    /// Ends the current move on a turn timer (nothing while a mismatch is on show).
    void FinTiempoTurno();

    /// The card under a screen point (pixels), or null when none is or it has no tag "Carta".
    MemoryCard* checkTouch(engine::Vec2 screenPoint) const;
    /// Handles a touched card: the heart of a move.
    void TouchCard(MemoryCard& hitCard);
    /// Shows a bonus popup with `texto` under "MainCanvas", clear of every card.
    void SetText(const std::string& texto);

    int CantidadFilas() const { return CantidadFilas_; }
    int CantidadColumnas() const { return CantidadColumnas_; }
    /// Centre of the container in world coordinates; set when fitting.
    engine::Vec2 centro() const { return centro_; }
    float tamanioFicha() const { return tamanioFicha_; }
    const Grid<int>& board() const { return board_; }
    /// The card of a cell; null for an empty cell or a removed card.
    MemoryCard* cardBoard(int columna, int fila) const;
    /// Every card present, column by column from column 0, each from row 0 upwards.
    std::vector<MemoryCard*> Cards() const;
    int jugadorActual() const { return jugadorActual_; }
    /// The time of the side to move as it stands once this frame's Update has run (the board
    /// adds the frame's time while it plays). Its controller, updated before it, shows the
    /// clock from this, so the clock turns in the frame its second comes, not in the next one.
    float TiempoAlFinDelCuadro() const;
    MemoryCard* primeraCarta() const { return primeraCarta_.get(); }
    MemoryCard* segundaCarta() const { return segundaCarta_.get(); }
    bool isTurning() const { return isTurning_; }
    bool primerMovimiento() const { return primerMovimiento_; }
    int paresSeguidos() const { return paresSeguidos_; }
    int audioCombo() const { return audioCombo_; }
    int paresEncontrados() const { return static_cast<int>(paresEncontrados_.size()); }
    const CardSwap& swap() const { return swap_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void DestroyCards();
    engine::TexturePtr ChooseBack() const;
    void setEscalaPos(float width, float height);
    bool ControlaEstadoTablero();
    void DarVueltaCartasError();
    void NextPlayer();
    void QuitarParesEncontrados();
    void setIsMovingOff() { isMoving = false; }
    void AwardBonus(MemoryCard& hitCard);
    void FindPopupTargets();
    void Repartir();
    engine::Color ColorPareja(int lado) const;

    int CantidadFilas_ = 0;
    int CantidadColumnas_ = 0;
    engine::Vec2 centro_;
    Grid<int> board_;
    Grid<engine::Ref<MemoryCard>> cardBoard_;
    engine::Ref<MemoryCard> primeraCarta_;
    engine::Ref<MemoryCard> segundaCarta_;
    float tamanioFicha_ = 0;
    bool isTurning_ = false;
    std::vector<engine::Ref<MemoryCard>> paresEncontrados_;  // a stack: last pushed on top
    int jugadorActual_ = 0;
    std::uint64_t cuadroContado_ = 0;  // the frame whose time was last added
    bool primerMovimiento_ = true;
    int paresSeguidos_ = 0;
    int audioCombo_ = 1;
    std::uint64_t mismatchSerial_ = 0;
    engine::Ref<engine::Node> _CanvasPrincipal;
    bool _popupCombo = false;  // the popup template is registered
    bool popupLookedUp_ = false;
    CardSwap swap_;
};

}  // namespace board
