#pragma once
#include "engine/scene/math.h"
#include "session/level_item.h"

namespace board {
class TableroFichas;
}

namespace session {

/// The two board modifiers of a definition, stepped by a game controller once per frame while
/// its game is active: a periodic turn of the whole board about its centre at 90 degrees per
/// second (each card then turns on its own by the same angle), and a periodic swap of card
/// places. Both controllers use this one piece. Mid-turn the board shrinks about its centre
/// just enough that its turned outline stays in the room it stood in (`board::TurnRoom`), so it
/// never leaves its tray; it stands at its own size again when the turn ends.
class BoardModifiers {
public:
    static constexpr float kGradosPorSegundo = 90.0f;

    /// Takes the definition's modifiers and sets the timers, right after the board is dealt.
    void Setup(const LevelItem& item);
    /// One frame of `dt` scaled seconds, after the controller's own timer work.
    void Step(float dt, board::TableroFichas& tablero);
    /// Scaled seconds to the next turn or swap; infinity when the board has neither.
    float SecondsToNext() const;

    float _rotarGrados = 0;            ///< angle of the turn in progress; 0 when none
    float _rotarGradosPendientes = 0;  ///< degrees of it still to go
    float _rotarTiempo = 0;            ///< seconds to the next turn
    float _swapTiempo = 0;             ///< seconds to the next swap
    bool _isMoving = false;            ///< the controller is turning the board

private:
    void Girar(board::TableroFichas& tablero, float hecho);

    // The board as it stood when the turn in progress began.
    struct Reposo {
        bool girando = false;
        float rotacion = 0;
        engine::Vec3 posicion;
        engine::Vec3 escala;
        engine::Vec2 tamanio;  ///< world units
    };
    Reposo reposo_;
    float rotGrados_ = 0;
    float rotSegundos_ = 0;
    float swapTiempo_ = 0;
    int swapCantidad_ = 0;
};

}  // namespace session
