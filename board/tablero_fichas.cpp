/*
 * Runs a memory board: deals cards from a grid of motif codes, turns touched cards, scores each
 * side and shows bonus popups. Update passes a new touch through checkTouch to TouchCard, which
 * remembers the first pick and judges the move at the second. A miss sets isTurning_, which shuts
 * out touches until a timer calls DarVueltaCartasError; a pair leads to ControlaEstadoTablero,
 * which stops the board once no card is left to find. A deal has to succeed first, since it fills
 * Jugador. Listeners to the raised events may change the board in the middle of a move.
 */
#include "board/tablero_fichas.h"

#include "board/board_layout.h"
#include "board/board_sound.h"
#include "board/memory_card.h"
#include "board/popup_combo.h"
#include "board/popup_lugar.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_renderer.h"
#include "platform/i18n/localization.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace board {
namespace {

bool Present(const MemoryCard* card) { return card && !card->node().destroyPending(); }

// Turns a card of the move face down; a card already face down or found stays as it is.
void TurnDown(MemoryCard* card) {
    if (card && card->isTurned && !card->matchFound) card->TurnCard();
}

// Width in world units of the template's face image.
float FaceWidth(const engine::Node& plantilla) {
    const engine::Node* faceNode = plantilla.Find("Imagen");
    if (!faceNode) faceNode = &plantilla;
    const auto* sprite = faceNode->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 0;
    return faceNode->WorldMatrix().TransformRect(*sprite->LocalBounds()).w;
}

std::string Localized(const char* key) { return i18n::Localization::Instance().Text(key); }

}  // namespace

TableroFichas::TableroFichas() = default;
TableroFichas::~TableroFichas() = default;

// Gives null for a cell outside the grid, an empty cell and a card that is being destroyed, so
// callers need only one check.
MemoryCard* TableroFichas::cardBoard(int columna, int fila) const {
    if (!cardBoard_.Contains(columna, fila)) return nullptr;
    MemoryCard* card = cardBoard_(columna, fila).get();
    return Present(card) ? card : nullptr;
}

std::vector<MemoryCard*> TableroFichas::Cards() const {
    std::vector<MemoryCard*> cards;
    cards.reserve(static_cast<std::size_t>(cardBoard_.columns() * cardBoard_.rows()));
    for (int c = 0; c < cardBoard_.columns(); ++c)
        for (int r = 0; r < cardBoard_.rows(); ++r)
            if (MemoryCard* card = cardBoard(c, r)) cards.push_back(card);
    return cards;
}

// A refused size returns before the other overload is called, so the board already on the table
// stays in play.
bool TableroFichas::initTablero(int filas, int columnas) {
    std::string error;
    auto grid = GenerarTablero(filas, columnas, engine().random(), &error);
    if (!grid) {
        engine::Log::Error("TableroFichas: " + error + "; no board is dealt");
        return false;
    }
    return initTablero(filas, columnas, *grid);
}

// Makes its checks before DestroyCards runs, so a refused deal leaves the old cards, scores and
// timers untouched. Only then are the cards cloned, placed, fitted to the container and animated,
// and the score reset.
bool TableroFichas::initTablero(int filas, int columnas, const Grid<int>& tablero) {
    auto fail = [](const std::string& why) {
        engine::Log::Error("TableroFichas: " + why + "; no board is dealt");
        return false;
    };
    if (filas < 1 || columnas < 1)
        return fail("range error: a board needs at least one row and one column, got " + std::to_string(columnas) +
                    " x " + std::to_string(filas));
    if (tablero.columns() != columnas || tablero.rows() != filas)
        return fail("range error: the grid has " + std::to_string(tablero.columns()) + " columns x " +
                    std::to_string(tablero.rows()) + " rows, the board " + std::to_string(columnas) + " x " +
                    std::to_string(filas));
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r) {
            // A negative code marks a cell without a card; any other must index a loaded image.
            // With 36 images, 35 passes and 36 is refused.
            const int k = tablero(c, r);
            if (k >= 0 &&
                (static_cast<std::size_t>(k) >= CardImages.size() || !CardImages[static_cast<std::size_t>(k)]))
                return fail("range error: motif code " + std::to_string(k) + " at cell [" + std::to_string(c) + ", " +
                            std::to_string(r) + "] has no card image (the deck has " +
                            std::to_string(CardImages.size()) + ")");
        }
    if (!fichaPlantilla || !fichaPlantilla->GetComponent<MemoryCard>())
        return fail("the board has no card template with a MemoryCard (fichaPlantilla)");
    const float size = FaceWidth(*fichaPlantilla);
    if (size <= 0) return fail("the card template has no face image to take the card size from");

    DestroyCards();
    board_ = tablero;
    CantidadFilas_ = filas;
    CantidadColumnas_ = columnas;
    tamanioFicha_ = size;
    const engine::TexturePtr back = ChooseBack();
    cardBoard_ = Grid<engine::Ref<MemoryCard>>(columnas, filas);
    // Cells are one card plus the gap apart: with cards 2 wide and a gap of 0.5, column 3 stands
    // at x = 7.5.
    const float pitch = tamanioFicha_ + EspacioCartas;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r) {
            const int k = board_(c, r);
            if (k < 0) continue;
            std::unique_ptr<engine::Node> cardNode = fichaPlantilla->Clone();
            cardNode->SetName("Carta_" + std::to_string(c) + "_" + std::to_string(r));
            cardNode->SetLocalPosition({static_cast<float>(c) * pitch, static_cast<float>(r) * pitch, 0});
            auto* card = cardNode->GetComponent<MemoryCard>();
            card->SetCard(CardImages[static_cast<std::size_t>(k)], back, MostrarCartaNoGirada);
            card->codigo = k;
            card->fila = r;
            card->columna = c;
            node().AddChild(std::move(cardNode));
            cardBoard_(c, r) = card;
        }
    const engine::Vec2 size2 = BoardSize(columnas, filas, tamanioFicha_, EspacioCartas);
    setEscalaPos(size2.x, size2.y);
    Repartir();

    paresEncontrados_.clear();
    if (Jugadores < 1)
        engine::Log::Warning("TableroFichas: Jugadores = " + std::to_string(Jugadores) + "; the board plays one side");
    Jugador.assign(static_cast<std::size_t>(std::max(1, Jugadores)), DatosJugadorTablero{});
    paresSeguidos_ = 0;
    primerMovimiento_ = true;
    jugadorActual_ = 0;
    return true;
}

// The cards fly from a deck in the middle of the board to their places, top row first, one
// after another; only their pictures move (the cards and their colliders are in place at once).
void TableroFichas::Repartir() {
    const std::vector<MemoryCard*> cards = Cards();
    if (cards.empty()) return;
    const float pitch = tamanioFicha_ + EspacioCartas;
    // Halfway between the first and last cells: 4 columns and 3 rows at a pitch of 2 give (3, 2).
    // The card at column 0, row 2 rests at (0, 4), so its flight starts at the offset (3, -2).
    const engine::Vec2 deck{static_cast<float>(CantidadColumnas_ - 1) * pitch / 2,
                            static_cast<float>(CantidadFilas_ - 1) * pitch / 2};
    std::vector<MemoryCard*> order = cards;
    std::stable_sort(order.begin(), order.end(), [](const MemoryCard* a, const MemoryCard* b) {
        return a->fila != b->fila ? a->fila > b->fila : a->columna < b->columna;
    });
    // Spreads the starts so the last card leaves at kRepartoSeconds whatever the number of cards;
    // a lone card starts at once, which also avoids dividing by zero.
    const float step = order.size() > 1 ? kRepartoSeconds / static_cast<float>(order.size() - 1) : 0.0f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::Vec3 at = order[i]->node().localPosition();
        order[i]->Repartir({deck.x - at.x, deck.y - at.y}, step * static_cast<float>(i));
    }
}

engine::Color TableroFichas::ColorPareja(int lado) const {
    if (lado >= 0 && static_cast<std::size_t>(lado) < ColorJugador.size())
        return ColorJugador[static_cast<std::size_t>(lado)];
    return ui::style().colors.cardFound;
}

// Drops the picks, the swap and both flags along with the cards, so nothing of the old move
// reaches the new deal. Without a board it returns early and leaves pending timers alone.
void TableroFichas::DestroyCards() {
    if (cardBoard_.empty()) return;
    CancelInvokes();  // timers of the old deal must not act on the new one
    for (MemoryCard* card : Cards()) card->node().Destroy();
    cardBoard_ = {};
    primeraCarta_.reset();
    segundaCarta_.reset();
    isTurning_ = false;
    swap_ = CardSwap{};
    isMoving = false;
}

engine::TexturePtr TableroFichas::ChooseBack() const {
    if (BackImage.empty()) {
        engine::Log::Warning("TableroFichas: no card back designs (BackImage); cards show no back");
        return nullptr;
    }
    // The last design is kept out of the draw unless it is the only one.
    const int index = engine().random().Range(0, static_cast<int>(BackImage.size()) - 1);
    return BackImage[static_cast<std::size_t>(index)];
}

void TableroFichas::setEscalaPos(float width, float height) {
    engine::Node* container = ContenedorTablero.get();
    std::optional<engine::Rect> rect = container ? container->WorldRect() : std::nullopt;
    if (!rect) {
        engine::Log::Warning(container ? "TableroFichas: ContenedorTablero '" + container->name() +
                                             "' has no extent; the board is not fitted"
                                       : std::string("TableroFichas: no ContenedorTablero; the board is not fitted"));
        const engine::Vec3 p = node().position();
        // The node's origin is the centre of the card at column 0, row 0, not the board's corner,
        // so the middle lies half of the size less one card away: a width of 10 with cards of 2
        // gives 4.
        centro_ = {p.x + (width - tamanioFicha_) / 2, p.y + (height - tamanioFicha_) / 2};
        return;
    }
    const engine::Rect world = container->screenSpace() ? engine().camera().ScreenRectToWorld(*rect) : *rect;
    const BoardFit fit = FitBoard(world, {width, height}, tamanioFicha_);
    centro_ = fit.centro;
    node().SetLocalRotation(0);
    node().SetLocalScale({fit.scale.x, fit.scale.y, 1});
    node().SetPosition({fit.position.x, fit.position.y, node().position().z});
}

void TableroFichas::Start() { FindPopupTargets(); }

void TableroFichas::Update() {
    // Noted before the early return so TiempoAlFinDelCuadro can tell that this frame's Update has
    // already run.
    cuadroContado_ = engine().time().frameCount;
    if (Estado == enmEstadoTablero::Inactivo) return;
    const float dt = engine().time().deltaTime;
    if (swap_.swapCantidadCartas() > 0 && !swap_.Step(dt)) isMoving = false;
    if (!Jugador.empty()) Jugador[static_cast<std::size_t>(jugadorActual_)].Tiempo += dt;
    if (isTurning_) return;
    const engine::Input& input = engine().input();
    if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began)
        if (MemoryCard* card = checkTouch(input.GetTouch(0).position)) TouchCard(*card);
}

// Gives the same time whether or not this frame's Update has run: with Tiempo at 4.00 and a frame
// of 0.02 s, it adds the frame before Update and gives 4.02, and after Update returns the stored
// 4.02. An idle or hidden board adds nothing.
float TableroFichas::TiempoAlFinDelCuadro() const {
    if (Jugador.empty()) return 0;
    const float tiempo = Jugador[static_cast<std::size_t>(jugadorActual_)].Tiempo;
    const bool porSumar = cuadroContado_ != engine().time().frameCount && Estado != enmEstadoTablero::Inactivo &&
                          node().activeInHierarchy();
    return porSumar ? tiempo + engine().time().deltaTime : tiempo;
}

MemoryCard* TableroFichas::checkTouch(engine::Vec2 screenPoint) const {
    const engine::Node* root = &node();
    while (root->parent()) root = root->parent();
    const engine::Vec2 world = engine().camera().ScreenToWorld(screenPoint);
    engine::BoxCollider2D* hit = engine::OverlapPoint(*root, world);
    if (!hit || hit->node().tag() != "Carta") return nullptr;
    return hit->node().GetComponent<MemoryCard>();
}

void TableroFichas::TouchCard(MemoryCard& hitCard) {
    if (Jugador.empty()) return;  // not dealt
    // Update lets no touch through while a miss is on show, so this serves direct callers: the
    // missed pair goes back before the new pick is taken.
    if (segundaCarta_) DarVueltaCartasError();
    // Also keeps the first pick from being matched with itself when it is touched twice.
    if (hitCard.isTurned) return;
    hitCard.TurnCard();
    PlayBoardSound(AudioCarta);
    if (!primeraCarta_) {
        primeraCarta_ = &hitCard;
        CartaSeleccionada.Raise(hitCard.fila, hitCard.columna, 1, hitCard.codigo);
        return;
    }
    CartaSeleccionada.Raise(hitCard.fila, hitCard.columna, 2, hitCard.codigo);
    // Read again after the event, because a listener can end the turn or hide a hint and so clear
    // the first pick.
    MemoryCard* first = primeraCarta_.get();
    if (!first) return;  // a listener ended the move
    const bool oneSide = Jugador.size() == 1;
    auto& side = Jugador[static_cast<std::size_t>(jugadorActual_)];
    side.Movimientos += 1;
    // Counted before the result is known and set back to 0 by a miss, so AwardBonus already finds
    // the current pair in it.
    paresSeguidos_ += 1;
    if (hitCard.codigo == first->codigo) {
        // Both cards must be marked before ControlaEstadoTablero runs, since it looks for cards
        // without matchFound.
        hitCard.MarcarEncontrada(jugadorActual_, ColorPareja(jugadorActual_));
        first->MarcarEncontrada(jugadorActual_, ColorPareja(jugadorActual_));
        if (QuitaParesEncontrados) {
            paresEncontrados_.emplace_back(&hitCard);
            paresEncontrados_.emplace_back(first);
        }
        side.Puntos += oneSide ? 100 : 1;
        // The last pair ends the board, so it gets its points but neither the pair sound nor a
        // bonus.
        if (!ControlaEstadoTablero()) {
            PlayBoardSound(AudioEncuentraPareja);
            if (oneSide) AwardBonus(hitCard);
            primeraCarta_.reset();
        }
        if (QuitaParesEncontrados) Invoke(kTiempoQuitaPares, [this] { QuitarParesEncontrados(); });
        ParEncontrado.Raise(jugadorActual_);
    } else {
        segundaCarta_ = &hitCard;
        hitCard.MarcarFallo();
        first->MarcarFallo();
        // After the card-turn sound, which the error would cut off on the one effects source.
        if (oneSide && AudioError) Invoke(MemoryCard::kShakeStart, [this] { PlayBoardSound(AudioError); });
        paresSeguidos_ = 0;
        isTurning_ = true;
        // Numbers the miss so that an old timer cannot cut a newer one short: if miss 3 was put
        // back early and miss 4 is on show, the timer of 3 finds 4 and does nothing.
        const std::uint64_t mismatch = ++mismatchSerial_;
        FinJugada.Raise(jugadorActual_);
        Invoke(tiempoError, [this, mismatch] {
            // Only the mismatch it was set for, if that is still on show.
            if (mismatch == mismatchSerial_ && segundaCarta_) DarVueltaCartasError();
        });
        if (!oneSide) Invoke(kTiempoCambioTurno, [this] { NextPlayer(); });
    }
    primerMovimiento_ = false;
}

// Gives at most one bonus, the first that applies, on top of the pair's 100 points, and adds it to
// both Puntos and Bonus. A pair on the very first move brings 300 in all.
void TableroFichas::AwardBonus(MemoryCard& hitCard) {
    auto& side = Jugador[static_cast<std::size_t>(jugadorActual_)];
    if (primerMovimiento_) {
        SetText(Localized("Combo.First"));
        side.Puntos += 200;
        side.Bonus += 200;
        PlayBoardSound(AudioLucky);
    } else if (hitCard.vueltas == 1) {
        SetText(Localized("Combo.Lucky"));
        side.Puntos += 100;
        side.Bonus += 100;
        PlayBoardSound(AudioLucky);
    } else if (paresSeguidos_ >= 2) {
        SetText(Localized("Combo.Combo") + " X" + std::to_string(paresSeguidos_));
        if (audioCombo_ == 1) {
            PlayBoardSound(AudioCombo);
            audioCombo_ = 2;
        } else {
            PlayBoardSound(AudioCombo2);
            audioCombo_ = 1;
        }
        // The second pair in a row brings 100, the third 150, and longer runs stay at 150.
        const int bonus = 50 * std::min(paresSeguidos_, 3);
        side.Puntos += bonus;
        side.Bonus += bonus;
    }
}

bool TableroFichas::ControlaEstadoTablero() {
    for (int c = 0; c < cardBoard_.columns(); ++c)
        for (int r = 0; r < cardBoard_.rows(); ++r) {
            const MemoryCard* card = cardBoard(c, r);
            // Cells that are empty or whose card was removed are passed over, so removed pairs do
            // not hold up the end.
            if (card && !card->matchFound) return false;
        }
    Estado = enmEstadoTablero::Inactivo;
    FinTablero.Raise();
    return true;
}

// Clearing segundaCarta_ also disarms a miss timer still waiting, so an early call does not make
// the cards turn twice.
void TableroFichas::DarVueltaCartasError() {
    TurnDown(primeraCarta_.get());
    TurnDown(segundaCarta_.get());
    primeraCarta_.reset();
    segundaCarta_.reset();
    isTurning_ = false;
}

void TableroFichas::NextPlayer() {
    if (Jugador.empty()) return;
    jugadorActual_ = jugadorActual_ + 1 < static_cast<int>(Jugador.size()) ? jugadorActual_ + 1 : 0;
    InicioTurno.Raise(jugadorActual_);
}

void TableroFichas::QuitarParesEncontrados() {
    while (!paresEncontrados_.empty()) {
        MemoryCard* card = paresEncontrados_.back().get();
        // The list empties in one go, so a pair found while an earlier pair's timer waits leaves
        // together with it, and its own timer then finds nothing to do.
        paresEncontrados_.pop_back();
        if (card) card->node().Destroy();
    }
}

void TableroFichas::FinTiempoTurno() {
    // A miss already has its own timers for the cards and the change of side; going on here would
    // pass the turn twice.
    if (isTurning_) return;
    TurnDown(primeraCarta_.get());
    TurnDown(segundaCarta_.get());
    primeraCarta_.reset();
    segundaCarta_.reset();
    isTurning_ = false;
    if (Jugador.size() >= 2) NextPlayer();
}

void TableroFichas::CambiarCartas(int CantCartas) {
    std::vector<MemoryCard*> candidates;
    for (MemoryCard* card : Cards())
        if (!card->matchFound) candidates.push_back(card);
    // Set only when Start accepted a swap, because Update clears the flag by stepping a running
    // one.
    if (swap_.Start(candidates, CantCartas, engine().random())) isMoving = true;
}

void TableroFichas::RotarFichas(float grados) {
    isMoving = true;
    for (MemoryCard* card : Cards()) card->Rotar(grados);
    Invoke(kTiempoGiroFichas, [this] { setIsMovingOff(); });
}

void TableroFichas::MostrarCartasHint() {
    for (MemoryCard* card : Cards()) card->MostrarCartaHint();
}

void TableroFichas::OcultarCartasHint() {
    // Hiding the hint turns the first pick face down as well, so keeping it would let the next
    // touch be judged against a hidden card.
    primeraCarta_.reset();
    for (MemoryCard* card : Cards()) card->OcultarCartaHint();
}

// The canvas is searched for again as long as it is missing, while the template is checked once,
// so its warning is not repeated with each bonus.
void TableroFichas::FindPopupTargets() {
    if (!_CanvasPrincipal) _CanvasPrincipal = engine().FindNode("MainCanvas");
    if (!popupLookedUp_) {
        popupLookedUp_ = true;
        _popupCombo = engine().templates().Has(kPopupTemplate);
        if (!_popupCombo)
            engine::Log::Warning(std::string("TableroFichas: template \"") + kPopupTemplate +
                                 "\" is not registered; bonus popups are not shown");
    }
}

void TableroFichas::SetText(const std::string& texto) {
    FindPopupTargets();
    engine::Node* canvas = _CanvasPrincipal.get();
    if (!canvas || !_popupCombo) return;
    std::unique_ptr<engine::Node> made = engine().templates().Instantiate(kPopupTemplate);
    if (!made) return;
    engine::Node& popup = canvas->AddChild(std::move(made));
    auto* combo = popup.GetComponent<PopupCombo>();
    // The text comes first because it sets the banner's width, which TamanioMaximo reads below.
    if (combo) combo->SetText(texto);

    // Everything below is in screen pixels, which is what a canvas node's world space is.
    const engine::Camera& camera = engine().camera();
    std::vector<engine::Rect> cartas;
    for (const MemoryCard* card : Cards())
        if (auto world = card->node().WorldRect()) {
            const engine::Vec2 a = camera.WorldToScreen(world->Min()), b = camera.WorldToScreen(world->Max());
            cartas.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        }
    // The root of the area factor gives pixels per canvas unit: a scale of 2 on both axes has a
    // determinant of 4 and gives 2.
    const float pixels = std::sqrt(std::abs(canvas->WorldMatrix().Determinant()));
    const engine::Vec2 tamanio = (combo ? combo->TamanioMaximo() : engine::Vec2{600, 180}) * pixels;
    // Off the cards: where the screen gives the board room, at a good size; failing that
    // anywhere on the screen (over the header), as large as the room allows.
    std::optional<LugarPopup> lugar;
    if (const engine::Node* zona = ZonaPopups.get())
        if (auto rect = zona->WorldRect()) lugar = UbicarPopup(*rect, cartas, tamanio, kEscalaPopupEnZona);
    // With a minimum of 0, a band with any room will do. If that finds nothing either, the popup
    // goes to the screen position of the world's origin at full size.
    if (!lugar)
        if (auto rect = canvas->WorldRect()) lugar = UbicarPopup(*rect, cartas, tamanio, 0);
    const engine::Vec2 at = lugar ? lugar->centro : camera.WorldToScreen({0, 0});
    popup.SetPosition({at.x, at.y, popup.position().z});
    const float escala = lugar ? lugar->escala : 1;
    popup.SetLocalScale({escala, escala, 1});
}

void TableroFichas::ExposeState(nlohmann::json& state) const {
    state["Estado"] = Estado == enmEstadoTablero::Activo ? "Activo" : "Inactivo";
    state["filas"] = CantidadFilas_;
    state["columnas"] = CantidadColumnas_;
    state["jugadorActual"] = jugadorActual_;
    state["isTurning"] = isTurning_;
    state["isMoving"] = isMoving;
    state["paresSeguidos"] = paresSeguidos_;
    // Sides are written in index order, so jugadorActual is the position in this array of the side
    // to move.
    nlohmann::json sides = nlohmann::json::array();
    for (const auto& j : Jugador)
        sides.push_back(
            {{"Movimientos", j.Movimientos}, {"Puntos", j.Puntos}, {"Bonus", j.Bonus}, {"Tiempo", j.Tiempo}});
    state["Jugador"] = std::move(sides);
}

}  // namespace board
