#pragma once
#include <string>
#include <vector>

namespace session {

/// One level or board definition, as authored in the level lists. Fields keep the order and
/// names of the authored records; the defaults are those of a fresh record.
struct LevelItem {
    std::string levelName = "New level";  ///< for the author only
    int levelNumber = 1;                  ///< for the author only
    int filas = 0;                        ///< rows
    int columnas = 0;                     ///< columns
    std::string tema;                     ///< deck key; read for progressive levels only
    std::string levelIcon;                ///< picture for the author (resource name)
    int puntos1Estrella = 0;              ///< lowest final score for one star
    int puntos2Estrella = 0;
    int puntos3Estrella = 0;
    int MinTiempo = 0;      ///< seconds of play up to which the time bonus is complete
    int MaxTiempo = 0;      ///< seconds of play from which the time bonus is 0
    int puntosTiempo = 0;   ///< the complete time bonus
    float RotGrados = 0;    ///< angle of the periodic board turn; 0 or less: none
    float RotSegundos = 0;  ///< seconds between two turns
    float SwapTiempo = 0;   ///< seconds between two swaps
    int SwapCantidad = 0;   ///< cards per swap; 0 or less: none
    /// Layout template, top row first, left to right; empty means a fully random board.
    /// 99: a random card; negative: no card; any other value: that fixed motif code.
    std::vector<int> tableroDef;

    bool HasTemplate() const { return !tableroDef.empty(); }
};

/// An authored list of definitions: entry k − 1 is level (or board) number k.
struct LevelItemList {
    std::vector<LevelItem> levelList;
    int NivelActual = 0;  ///< authoring value; the game never reads it
};

/// Resource paths of the two lists.
inline constexpr const char* kLevelListPath = "Niveles/LevelList";
inline constexpr const char* kJuegoRapidoListPath = "Niveles/JuegoRapidoList";

/// Template value of a card whose motif is drawn at random.
inline constexpr int kMotivoRandom = 99;

}  // namespace session
