#pragma once
#include "board/board_layout.h"
#include "board/grid.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace session {

/// The tray behind the board ("…/ContenedorTablero/Mesa"): a soft shape that follows the
/// cards that are dealt, holes and steps included (a diamond, rings), or for a board that turns
/// the room it turns in, so the board never turns over its edge. Drawn as one picture, so
/// cells that meet show no seams.
class MesaTablero : public engine::Component {
public:
    enum class Forma { Cartas, Giro };

    Forma forma = Forma::Cartas;
    std::vector<std::string> celdas;  ///< top row first: '#' a card, '.' none
    float carta = 0;                  ///< a card's side, canvas pixels
    float borde = 0;                  ///< the rim around the cards (or the turning room)

    /// Shapes the tray for the cards of `tablero` (a card where a cell holds 0 or more) placed
    /// as `lugar` says, `espacio` pixels apart; `gira` for a board that turns. Its node should
    /// cover `lugar.tray`.
    void Ajustar(const board::Grid<int>& tablero, const board::BoardPlacement& lugar, float espacio, bool gira);

    void ExposeState(nlohmann::json& state) const override;
};

const char* Nombre(MesaTablero::Forma forma);

}  // namespace session
