#include "session/versus_screen.h"

#include "board/board_templates.h"
#include "engine/core/engine.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "platform/i18n/localization.h"
#include "session/game_screen_layout.h"
#include "session/indicador_turno.h"
#include "session/level_manager_vs.h"
#include "session/load_error_panel.h"
#include "session/ui_game_over_vs.h"
#include "session/ui_pause_game.h"
#include "session/versus_art.h"
#include "session/versus_panels.h"

namespace session {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kTarjeta{408, 178};
constexpr float kInsignia = 150;
constexpr Vec2 kTurno{600, 92};
constexpr float kHuecoTurno = 14;

engine::Image& Pastilla(Node& node, engine::Color color) {
    auto& image = node.AddComponent<engine::Image>(engine::RoundedRectTexture(96, 40), color);
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({40, 40, 40, 40}, 1.0f);
    image.SetRaycastTarget(false);
    return image;
}

// One side's card in the header: badge, name and score, and the veil shown while the other
// side is to move. Blue sits on the left with its badge outside, red mirrors it on the right.
struct Tarjeta {
    engine::Image* icono = nullptr;
    engine::Label* puntos = nullptr;
    Node* velo = nullptr;
};

Tarjeta TarjetaJugador(Node& fila, int jugador, const ArteVersus& arte) {
    const bool izquierda = jugador == 0;
    Node& tarjeta =
        ui::Element(fila, izquierda ? "Jugador1" : "Jugador2", {izquierda ? 0.0f : 1.0f, 0.5f}, {0, 0}, kTarjeta);
    Pastilla(ui::Stretch(tarjeta, "Fondo"), colores_vs::Lado(jugador));
    Pastilla(ui::Stretch(tarjeta, "Brillo", {10, kTarjeta.y * 0.52f, 10, 8}), {1, 1, 1, 0.09f});

    Tarjeta out;
    const float centroInsignia = kInsignia / 2 + 14;
    out.icono = &Insignia(tarjeta, "Icono", jugador, {izquierda ? 0.0f : 1.0f, 0.5f},
                          {izquierda ? centroInsignia : -centroInsignia, 0}, kInsignia, arte.jugadorActivo);
    const float interior = kInsignia + 30, exterior = 18;
    const float l = izquierda ? interior : exterior, r = izquierda ? exterior : interior;
    engine::Label& nombre = TextoLocalizado(tarjeta, "Nombre", izquierda ? "Versus.Azul" : "Versus.Rojo", 38,
                                            {1, 1, 1, 0.9f});
    nombre.node().GetComponent<engine::RectTransform>()->SetMargins({l, 112, r, 16});
    nombre.SetBold(true);
    engine::Label& puntos = Texto(tarjeta, "Puntos", "0", 100, estilo::kBlanco);
    puntos.node().GetComponent<engine::RectTransform>()->SetMargins({l, 12, r, 62});
    puntos.SetBold(true);
    puntos.SetOutline(4, colores_vs::LadoOscuro(jugador));
    out.puntos = &puntos;

    Node& velo = ui::Stretch(tarjeta, "FondoInactivo");
    Pastilla(velo, {0.06f, 0.04f, 0.20f, 0.58f});
    velo.SetActive(false);
    out.velo = &velo;
    return out;
}

// The banner naming the side to move, between the header and the board, which moves down
// to make room for it.
IndicadorTurno& BannerTurno(const GameScreenLayout& layout) {
    const float arriba = estilo::kMargen + estilo::kAltoEncabezado + kHuecoTurno;
    layout.areaTablero->GetComponent<engine::RectTransform>()->SetMargins(
        {estilo::kMargen, estilo::kMargen + 8, estilo::kMargen, arriba + kTurno.y + kHuecoTurno});
    Node& turno = ui::Element(*layout.safeArea, "Turno", {0.5f, 1}, {0, -arriba}, kTurno);
    auto& fondo = Pastilla(turno, colores_vs::Lado(0));
    engine::Label& texto = TextoLocalizado(turno, "Texto", IndicadorTurno::kTurnoAzul, 50, estilo::kBlanco);
    texto.node().GetComponent<engine::RectTransform>()->SetMargins({24, 6, 24, 6});
    texto.SetBold(true);
    texto.SetOutline(3, {0, 0, 0, 0.25f});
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

    // Header: the two sides' cards with the pause button between them; no hints in versus.
    layout.boosterLupa->SetActive(false);
    layout.marcadores->GetComponent<engine::RectTransform>()->SetMargins({16, 16, 16, 16});
    layout.botonPausa->node().GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {150, 150});
    layout.botonPausa->node().SetAsLastSibling();
    const Tarjeta azul = TarjetaJugador(*layout.marcadores, 0, arte);
    const Tarjeta rojo = TarjetaJugador(*layout.marcadores, 1, arte);
    IndicadorTurno& indicador = BannerTurno(layout);

    Node& canvas = *layout.mainCanvas;
    const ContadorVs contador = BuildContadorPanel(canvas, arte);
    UIPauseGame& pausa = BuildPausePanel(canvas);
    UIGameOverVs& resultados = BuildGameOverVsPanel(canvas, arte);
    const ErrorCargaPanel error = BuildLoadErrorPanel(canvas);

    auto& lm = layout.controller->AddComponent<LevelManagerVs>();
    lm.PausaUI = &pausa;
    lm.GameOverUI = &resultados;
    lm.AudioGana = eng.audio().LoadClip("Sounds/Gana");
    lm.AudioError = eng.audio().LoadClip("Sounds/CambioTurno");
    lm.TableroPlantilla = board::kBoardTemplate;
    lm.ContenedorTablero = layout.contenedorTablero;
    lm.txtMovimientos = {azul.puntos, rojo.puntos};
    lm.jugadorActivo = arte.jugadorActivo;
    lm.jugadorInactivo = arte.jugadorInactivo;
    lm.IconoActivo = {azul.icono, rojo.icono};
    lm.FondoInactivo = {azul.velo, rojo.velo};
    lm.ContadorPanel = contador.panel;
    lm.ContadorJugador1 = contador.jugador1;
    lm.ContadorJugador2 = contador.jugador2;
    lm.ContadorTiempo = contador.tiempo;
    lm.MenuErrorCarga = error;
    indicador.Controlador = &lm;

    engine::Ref<LevelManagerVs> ref(&lm);
    const auto bind = [ref](engine::Button* boton, void (LevelManagerVs::*accion)()) {
        if (!boton) return;
        boton->onClick.Add([ref, accion] {
            if (LevelManagerVs* m = ref.get()) (m->*accion)();
        });
    };
    bind(layout.botonPausa, &LevelManagerVs::Pausa);
    bind(error.reintentar, &LevelManagerVs::ErrorCargaReintentar);
    bind(error.inicio, &LevelManagerVs::ErrorCargaVolverInicio);
}

}  // namespace session
