#include "session/board_modifiers.h"

#include "board/tablero_fichas.h"
#include "engine/scene/node.h"

namespace session {
namespace {

// Turns `node` counter-clockwise (as the player sees it) about the world point `pivot`.
void RotateAbout(engine::Node& node, engine::Vec2 pivot, float degrees) {
    const engine::Vec3 p = node.position();
    const engine::Vec2 moved = engine::Affine2D::RotateDegrees(degrees).ApplyVector(p.xy() - pivot) + pivot;
    node.SetLocalRotation(node.localRotation() + degrees);
    node.SetPosition({moved.x, moved.y, p.z});
}

}  // namespace

void BoardModifiers::Setup(const LevelItem& item) {
    rotGrados_ = item.RotGrados;
    rotSegundos_ = item.RotSegundos;
    swapTiempo_ = item.SwapTiempo;
    swapCantidad_ = item.SwapCantidad;
    _rotarGrados = _rotarGradosPendientes = 0;
    _isMoving = false;
    _rotarTiempo = rotSegundos_ > 0 ? rotSegundos_ : 0;
    _swapTiempo = swapTiempo_ > 0 ? swapTiempo_ : 0;
}

void BoardModifiers::Step(float dt, board::TableroFichas& tablero) {
    if (rotGrados_ > 0) {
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
        const float step = kGradosPorSegundo * dt;
        if (_rotarGradosPendientes - step > 0) {
            RotateAbout(tablero.node(), tablero.centro(), step);
            _rotarGradosPendientes -= step;
        } else {
            RotateAbout(tablero.node(), tablero.centro(), _rotarGradosPendientes);
            tablero.RotarFichas(_rotarGrados);
            _rotarGrados = 0;
            _rotarGradosPendientes = 0;
            _isMoving = false;
        }
    }
}

}  // namespace session
