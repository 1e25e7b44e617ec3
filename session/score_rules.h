#pragma once
#include "session/level_item.h"

namespace session {

/// The time bonus for `segundos` of play (truncated to whole seconds): complete up to
/// `MinTiempo`, 0 from `MaxTiempo` on, and in between `puntosTiempo` less
/// (t − `MinTiempo`) × (`puntosTiempo` div (`MaxTiempo` − `MinTiempo`)).
int BonusTiempo(const LevelItem& item, float segundos);

/// Board points of the side (bonuses included) plus the time bonus.
int PuntajeFinal(int puntosTablero, int bonusTiempo);

/// Stars for a final score: thresholds compared from three stars down, so thresholds that do
/// not rise still give one answer.
int Estrellas(const LevelItem& item, int puntajeFinal);

}  // namespace session
