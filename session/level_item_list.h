#pragma once
#include "session/level_item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace session {

/// Which rules a list's entries follow: progressive levels name their own deck; quick-game
/// boards are played with any deck the player picks.
enum class LevelListKind { Progresivo, JuegoRapido };

/// The kind of the list at a resource path ("Niveles/LevelList" is the progressive one).
LevelListKind LevelListKindOf(std::string_view listName);

/// One authoring violation: the list, the entry number (from 1; 0 for the list as a whole)
/// and the field.
struct LevelProblem {
    std::string list;
    int entry = 0;
    std::string field;
    std::string message;
    std::string ToString() const;
};

/// The violations of one entry against the authoring limits: at most 72 random cards, a
/// template no longer than filas × columnas (missing trailing cells count as motif 0), an
/// even number of random cells and of every fixed motif, fixed motifs below 36 (every deck
/// holds at least 36 images), and deck keys from the catalogue.
std::vector<LevelProblem> CheckLevelItem(const LevelItem& item, LevelListKind kind, const std::string& listName,
                                         int entry);

/// A list as read from its JSON text ({"levelList": [...], "NivelActual": N}), with every
/// violation found in it, of form and of authoring limits.
struct LoadedLevelList {
    std::string name;
    LevelItemList list;
    std::vector<LevelProblem> problems;

    bool ok() const { return problems.empty(); }
    /// Entry `number` (from 1) when it exists and breaks no rule; else null with `error` set.
    const LevelItem* Playable(int number, std::string* error) const;
};
LoadedLevelList ParseLevelList(std::string_view jsonText, const std::string& listName);

/// Reads "<listName>.json" from the packed resources and logs every violation as an error.
LoadedLevelList LoadLevelList(const engine::Resources& resources, const std::string& listName);

/// The screen parameter "nivel" as a level number: decimal digits only, from 1.
std::optional<int> ParseNivel(std::string_view text);

}  // namespace session
