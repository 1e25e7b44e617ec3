#include "session/progresivo_screen.h"

#include "board/board_templates.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "session/game_screen_layout.h"
#include "session/level_manager.h"
#include "session/load_error_panel.h"
#include "session/ui_game_over.h"
#include "session/ui_pause_game.h"

namespace session {
namespace {

void Al(engine::Button& boton, engine::Ref<LevelManager> manager, void (LevelManager::*accion)()) {
    boton.onClick.Add([manager, accion] {
        if (LevelManager* m = manager.get()) (m->*accion)();
    });
}

}  // namespace

void BuildProgresivoScreen(engine::Node& root) {
    auto& eng = engine::Engine::Current();
    GameScreenLayout layout = BuildGameScreen(root, LevelManager::kNombreNodo);
    Marcador movimientos = AgregarMarcador(layout, "Movimientos", "Juego.Movimientos", "0");
    Marcador tiempo = AgregarMarcador(layout, "Tiempo", "Juego.Tiempo", "00:00");
    Marcador puntos = AgregarMarcador(layout, "Puntos", "Juego.Puntos", "0");

    UIGameOver& over = BuildGameOverPanel(*layout.mainCanvas);
    UIPauseGame& pausa = BuildPausePanel(*layout.mainCanvas);
    ErrorCargaPanel error = BuildLoadErrorPanel(*layout.mainCanvas);

    auto& manager = layout.controller->AddComponent<LevelManager>();
    manager.PausaUI = &pausa;
    manager.GameOverUI = &over;
    manager.AudioGana = eng.audio().LoadClip("Sounds/Gana");
    manager.AudioHighScore = eng.audio().LoadClip("Sounds/MejorPuntaje");
    manager.TableroPlantilla = board::kBoardTemplate;
    manager.ContenedorTablero = layout.contenedorTablero;
    manager.txtMovimientos = movimientos.valor;
    manager.txtTiempo = tiempo.valor;
    manager.txtPuntos = puntos.valor;
    manager.HintButton = layout.boosterLupa;
    manager.MenuErrorCarga = error;

    engine::Ref<LevelManager> ref(&manager);
    Al(*layout.botonPausa, ref, &LevelManager::Pausa);
    Al(*error.reintentar, ref, &LevelManager::ErrorCargaReintentar);
    Al(*error.inicio, ref, &LevelManager::ErrorCargaVolverInicio);
}

}  // namespace session
