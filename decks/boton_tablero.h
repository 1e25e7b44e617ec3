#pragma once
#include "engine/scene/component.h"

namespace decks {

/// One board button of a board screen: the quick-game board number it starts (from 1) and
/// what its picture tells the player about the board. The screen binds the button's click
/// to `LevelSelectManager::LoadSceneGame(Numero)`.
class BotonTablero : public engine::Component {
public:
    int Numero = 1;
    int filas = 0;
    int columnas = 0;
    bool gira = false;     ///< the board turns at intervals
    bool cambia = false;   ///< cards swap places at intervals
    bool plantilla = false;  ///< a shaped board (some cells stay empty)

    void ExposeState(nlohmann::json& state) const override;
};

}  // namespace decks
