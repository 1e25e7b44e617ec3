/*
 * Assembles the solo game screen in one pass over a shared layout. The layout supplies the canvas
 * the panels go on, the controller node, and the pause and booster buttons that some builders
 * need. The controller component comes last, when the displays and panels already exist under the
 * canvas.
 */
#include "session/progresivo_screen.h"

#include "board/board_templates.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "session/game_screen_layout.h"
#include "session/boton_hint.h"
#include "session/celebracion.h"
#include "session/info_nivel.h"
#include "session/level_manager.h"
#include "session/menu_hint.h"
#include "session/ui_error_carga.h"
#include "session/ui_espera_tema.h"
#include "session/ui_game_over.h"
#include "session/ui_pause_game.h"
#include "shell/sound_manager.h"
#include "ui/game_button.h"

namespace session {

void BuildProgresivoScreen(engine::Node& root) {
    auto& eng = engine::Engine::Current();
    GameScreenLayout layout = BuildGameScreen(root, LevelManager::kNombreNodo);
    AgregarMarcador(layout, "Movimientos", "Juego.Movimientos", "0");
    AgregarMarcador(layout, "Tiempo", "Juego.Tiempo", "00:00");
    AgregarMarcador(layout, "Puntos", "Juego.Puntos", "0");
    BuildInfoNivel(layout);

    // Under the panels, which come in over it.
    BuildCelebracion(*layout.mainCanvas);
    BuildGameOverPanel(*layout.mainCanvas);
    // The pause button stays usable under the pause panel's veil: it toggles.
    BuildPausePanel(*layout.mainCanvas).LetThrough(layout.botonPausa->node());
    BuildLoadErrorPanel(*layout.mainCanvas);
    BuildEsperaTemaPanel(*layout.mainCanvas);
    BuildBotonHint(*layout.boosterLupa);
    BuildMenuHint(*layout.mainCanvas);

    // The clips and the board template are assigned after AddComponent returns, so code running
    // inside that call cannot see them yet.
    auto& manager = layout.controller->AddComponent<LevelManager>();
    manager.AudioGana = eng.audio().LoadClip("Sounds/Gana");
    manager.AudioHighScore = eng.audio().LoadClip("Sounds/MejorPuntaje");
    manager.TableroPlantilla = board::kBoardTemplate;
    shell::SoundManager::Instance().PlayMusic(eng.audio().LoadMusic("Music/game"));
}

}  // namespace session
