/*
 * Polls the controller's turn each frame and repaints the banner only when it differs from the
 * side last shown.
 */
#include "session/indicador_turno.h"

#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "platform/i18n/localization.h"
#include "session/level_manager_vs.h"
#include "session/versus_art.h"

namespace session {

void IndicadorTurno::Update() {
    const LevelManagerVs* controlador = Controlador.get();
    if (!controlador) return;
    const int turno = controlador->turnoJugador();
    if (turno == mostrado_) return;
    // Read before mostrado_ is overwritten: the initial -1 marks the first paint, which sets
    // colour and text without playing the change animation.
    const bool primero = mostrado_ < 0;
    mostrado_ = turno;
    if (auto* fondo = Fondo.get()) fondo->SetColor(colores_vs::Lado(turno));
    if (auto* texto = Texto.get()) texto->SetKey(turno == 0 ? kTurnoAzul : kTurnoRojo);
    if (auto* animacion = Animacion.get(); animacion && !primero) animacion->SetTrigger("Cambio");
}

}  // namespace session
