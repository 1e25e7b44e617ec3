#include "session/versus_screen.h"

#include "board/board_templates.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "platform/i18n/localization.h"
#include "session/celebracion.h"
#include "session/game_screen_layout.h"
#include "session/indicador_turno.h"
#include "session/level_manager_vs.h"
#include "session/ui_error_carga.h"
#include "session/ui_espera_tema.h"
#include "session/ui_game_over_vs.h"
#include "session/ui_pause_game.h"
#include "session/versus_art.h"
#include "session/versus_panels.h"
#include "shell/sound_manager.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"

namespace session {
namespace {

using engine::Node;
using engine::Vec2;

constexpr Vec2 kTarjeta{408, 178};
constexpr float kInsignia = 150;
constexpr Vec2 kTurno{600, 92};

// One side's card in the header: badge, name and score, and the veil shown while the other
// side is to move. Blue sits on the left with its badge outside, red mirrors it on the right.
void TarjetaJugador(Node& fila, int jugador, const ArteVersus& arte) {
    const ui::Style& s = ui::style();
    const bool izquierda = jugador == 0;
    Node& tarjeta = ui::Box(fila, izquierda ? "Jugador1" : "Jugador2", kTarjeta);
    ui::Rounded(ui::Fill(tarjeta, "Fondo"), colores_vs::Lado(jugador), 40);
    ui::Rounded(ui::Fill(tarjeta, "Brillo", {10, kTarjeta.y * 0.52f, 10, 8}), s.colors.shine, 40);

    // The badge at the card's outer end, the name and the score beside it.
    const float borde = (kTarjeta.y - kInsignia) / 2;
    Insignia(ui::Pinned(tarjeta, "Icono", {izquierda ? 0.0f : 1.0f, 0.5f}, {kInsignia, kInsignia},
                        {izquierda ? borde : -borde, 0}),
             jugador, arte.jugadorActivo);
    const float interior = kInsignia + 2 * borde, exterior = 18;
    const float l = izquierda ? interior : exterior, r = izquierda ? exterior : interior;
    ui::LocalizedText(tarjeta, "Nombre", izquierda ? "Versus.Azul" : "Versus.Rojo", s.fonts.caption, s.colors.onDark,
                      engine::TextAlign::Center, {l, 112, r, 16})
        .SetBold(true);
    engine::Label& puntos =
        ui::Text(tarjeta, "Puntos", "0", s.fonts.score, s.colors.white, engine::TextAlign::Center, {l, 12, r, 62});
    puntos.SetBold(true);
    puntos.SetOutline(4, colores_vs::LadoOscuro(jugador));

    Node& velo = ui::Fill(tarjeta, "FondoInactivo");
    ui::Rounded(velo, s.colors.waiting, 40);
    velo.SetActive(false);
}

// The banner naming the side to move, between the header and the board, which moves down
// to make room for it.
IndicadorTurno& BannerTurno(const GameScreenLayout& layout) {
    const ui::Style& s = ui::style();
    const float m = s.spacing.margin, arriba = m + s.spacing.headerHeight + s.spacing.gap, e = s.spacing.boardEdge;
    layout.areaTablero->GetComponent<engine::RectTransform>()->SetMargins({e, e, e, arriba + kTurno.y + s.spacing.gap});
    Node& turno = ui::Pinned(*layout.safeArea, "Turno", {0.5f, 1}, kTurno, {0, -arriba});
    auto& fondo = ui::Rounded(turno, colores_vs::Lado(0), 40);
    engine::Label& texto = ui::LocalizedText(turno, "Texto", IndicadorTurno::kTurnoAzul, s.fonts.body * 1.1f,
                                             s.colors.white, engine::TextAlign::Center, {24, 6, 24, 6});
    texto.SetBold(true);
    texto.SetOutline(3, s.colors.shadow);
    auto& animacion = turno.AddComponent<engine::Animator>();
    animacion.AddClip(engine::AnimationClip("Quieto", 0));
    animacion.AddClip(engine::AnimationClip("Cambio", 0.3f).Scale(
        "", {{0, {0.8f, 0.8f}}, {0.15f, {1.1f, 1.1f}}, {0.3f, {1, 1}}}));
    animacion.AddTrigger("Cambio", "Cambio");
    auto& indicador = turno.AddComponent<IndicadorTurno>();
    indicador.Fondo = &fondo;
    indicador.Texto = texto.node().GetComponent<i18n::LocalizedLabel>();
    indicador.Animacion = &animacion;
    return indicador;
}

}  // namespace

void BuildJuegoMultijugador(Node& root) {
    auto& eng = engine::Engine::Current();
    GameScreenLayout layout = BuildGameScreen(root, "LevelManagerVs");
    const ArteVersus arte = CargarArteVersus();

    // Header: the two sides' cards at its ends with the pause button between them; no hints
    // in versus.
    layout.boosterLupa->SetActive(false);
    layout.marcadores->GetComponent<engine::RectTransform>()->SetMargins({16, 16, 16, 16});
    ui::MakeRow(*layout.marcadores, ui::Flow().Align(engine::LayoutAlign::Spread));
    layout.botonPausa->node().GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                                           {ui::style().sizes.iconButton, ui::style().sizes.iconButton});
    layout.botonPausa->node().SetAsLastSibling();
    TarjetaJugador(*layout.marcadores, 0, arte);
    TarjetaJugador(*layout.marcadores, 1, arte);
    IndicadorTurno& indicador = BannerTurno(layout);

    Node& canvas = *layout.mainCanvas;
    // Under the panels, which come in over it.
    BuildCelebracion(*layout.mainCanvas);
    BuildContadorPanel(canvas, arte);
    // The pause button stays usable under the pause panel's veil: it toggles.
    BuildPausePanel(canvas).LetThrough(layout.botonPausa->node());
    BuildGameOverVsPanel(canvas, arte);
    BuildLoadErrorPanel(canvas);
    BuildEsperaTemaPanel(canvas);

    auto& lm = layout.controller->AddComponent<LevelManagerVs>();
    lm.AudioGana = eng.audio().LoadClip("Sounds/Gana");
    lm.AudioError = eng.audio().LoadClip("Sounds/CambioTurno");
    lm.AudioGo = eng.audio().LoadClip("Sounds/CuentaGo");
    lm.TableroPlantilla = board::kBoardTemplate;
    lm.jugadorActivo = arte.jugadorActivo;
    lm.jugadorInactivo = arte.jugadorInactivo;
    indicador.Controlador = &lm;
    shell::SoundManager::Instance().PlayMusic(eng.audio().LoadMusic("Music/game"));
}

}  // namespace session
