/*
 * Runs the timed board turns and card swaps of a level. Setup loads the intervals, then Step must
 * be called every frame: it counts the timers down, starts a swap on the board, or advances a turn
 * through Girar. `_isMoving` is set for the length of a turn and holds back swaps, and neither
 * modifier starts while the board itself is moving.
 */
#include "session/board_modifiers.h"

#include "board/board_layout.h"
#include "board/tablero_fichas.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <limits>

namespace session {

void BoardModifiers::Setup(const LevelItem& item) {
    rotGrados_ = item.RotGrados;
    rotSegundos_ = item.RotSegundos;
    swapTiempo_ = item.SwapTiempo;
    swapCantidad_ = item.SwapCantidad;
    _rotarGrados = _rotarGradosPendientes = 0;
    _isMoving = false;
    reposo_ = Reposo{};
    // The first turn and the first swap come after a full interval, not at the start.
    _rotarTiempo = rotSegundos_ > 0 ? rotSegundos_ : 0;
    _swapTiempo = swapTiempo_ > 0 ? swapTiempo_ : 0;
}

float BoardModifiers::SecondsToNext() const {
    float next = std::numeric_limits<float>::infinity();
    if (rotGrados_ > 0) next = std::min(next, std::max(0.0f, _rotarTiempo));
    if (swapCantidad_ > 0) next = std::min(next, std::max(0.0f, _swapTiempo));
    return next;
}

void BoardModifiers::Step(float dt, board::TableroFichas& tablero) {
    if (rotGrados_ > 0) {
        // This timer also runs while something moves, so a turn that falls due then starts in the
        // first step after it. The swap timer below stands still instead.
        _rotarTiempo -= dt;
        if (_rotarTiempo <= 0 && !_isMoving && !tablero.isMoving) {
            _isMoving = true;
            _rotarGrados = _rotarGradosPendientes = rotGrados_;
            _rotarTiempo = rotSegundos_;
        }
    }
    if (swapCantidad_ > 0 && !_isMoving && !tablero.isMoving) {
        _swapTiempo -= dt;
        if (_swapTiempo <= 0) {
            tablero.CambiarCartas(swapCantidad_);
            _swapTiempo = swapTiempo_;
        }
    }
    if (_rotarGrados > 0) {
        // The last step takes only what is left: with 5 degrees pending and a step worth 12, it
        // subtracts 5, and the turn ends exactly on its angle.
        _rotarGradosPendientes -= std::min(kGradosPorSegundo * dt, _rotarGradosPendientes);
        Girar(tablero, _rotarGrados - _rotarGradosPendientes);
        if (_rotarGradosPendientes <= 0) {
            // Called after the node has reached the full angle. Clearing `girando` then makes the
            // next turn record a new starting pose.
            tablero.RotarFichas(_rotarGrados);
            _rotarGrados = 0;
            _rotarGradosPendientes = 0;
            _isMoving = false;
            reposo_.girando = false;
        }
    }
}

// Sets the board `hecho` degrees into the turn, counter-clockwise as the player sees it,
// about its centre, from where it stood when the turn began.
void BoardModifiers::Girar(board::TableroFichas& tablero, float hecho) {
    engine::Node& node = tablero.node();
    // Each frame is computed from this saved pose, not from the previous frame, so rounding and
    // shrinking do not add up.
    if (!reposo_.girando) {
        reposo_.girando = true;
        reposo_.rotacion = node.localRotation();
        reposo_.posicion = node.position();
        reposo_.escala = node.localScale();
        const engine::Vec2 tamanio = board::BoardSize(tablero.CantidadColumnas(), tablero.CantidadFilas(),
                                                      tablero.tamanioFicha(), tablero.EspacioCartas);
        reposo_.tamanio = {tamanio.x * reposo_.escala.x, tamanio.y * reposo_.escala.y};
    }
    const engine::Vec2 sala = board::TurnRoom(reposo_.tamanio, rotGrados_ > 0 ? rotGrados_ : _rotarGrados);
    const float encoge = board::TurnShrink(reposo_.tamanio, sala, reposo_.rotacion + hecho);
    const engine::Vec2 pivot = tablero.centro();
    // The offset from the centre is turned and shrunk: (2, 0) at 90 degrees and a shrink of 0.5
    // becomes (0, 1).
    const engine::Vec2 moved =
        engine::Affine2D::RotateDegrees(hecho).ApplyVector(reposo_.posicion.xy() - pivot) * encoge + pivot;
    node.SetLocalRotation(reposo_.rotacion + hecho);
    node.SetLocalScale({reposo_.escala.x * encoge, reposo_.escala.y * encoge, reposo_.escala.z});
    node.SetPosition({moved.x, moved.y, reposo_.posicion.z});
}

}  // namespace session
