/*
 * Builds the countdown and results panels of a versus game out of nodes, pictures, labels and
 * animators, and hands back what a controller needs to drive them. The art is loaded once into an
 * `ArteVersus` and passed to both builders, so header and panels share the same textures. Both
 * draw their sides with the same badge, coloured by side index 0 or 1. The countdown is wired to
 * its own label and animator here, while the results panel forwards the rematch and home clicks as
 * events of its component.
 */
#include "session/versus_panels.h"

#include "engine/core/engine.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "session/celebracion.h"
#include "session/ui_game_over_vs.h"
#include "session/versus_art.h"
#include "session/versus_countdown.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"

namespace session {
namespace {

using engine::Node;
using engine::Vec2;

// Who starts: a pill of the side's colour with its caption.
Node& QuienEmpieza(Node& panel, const std::string& name, int jugador, const std::string& textKey) {
    // Builds the caption in bold white with a dark outline, so that it reads on either side's
    // colour.
    const ui::Style& s = ui::style();
    Node& node = ui::Box(panel, name, {800, 150});
    ui::Rounded(node, colores_vs::Lado(jugador), 40);
    engine::Label& texto = ui::LocalizedText(node, "Texto", textKey, s.fonts.heading, s.colors.white,
                                             engine::TextAlign::Center, {30, 10, 30, 10});
    texto.SetBold(true);
    texto.SetOutline(3, s.colors.shadow);
    return node;
}

// A disc of `color` over `node`, inset by `inset` (the countdown's rings, a badge's rim).
engine::Image& Disco(Node& node, const std::string& name, engine::Color color, float inset) {
    return ui::Picture(ui::Fill(node, name, {inset, inset, inset, inset}), engine::CircleTexture(256), color);
}

// The drawn player of the packed art; the figure drawn in code stands in when it is missing.
engine::TexturePtr Jugador(const char* art, bool activo) {
    if (auto texture = engine::LoadTexture(art)) return texture;
    return FiguraJugador(256, activo);
}

}  // namespace

// Only the two player figures have a drawn fallback; the stars come straight from `ui::Arte`.
ArteVersus CargarArteVersus() {
    ArteVersus arte;
    arte.jugadorActivo = Jugador(ui::style().art.playerTurn, true);
    arte.jugadorInactivo = Jugador(ui::style().art.playerWaits, false);
    arte.win = ui::Arte(ui::style().art.star);
    arte.loose = ui::Arte(ui::style().art.starEmpty);
    return arte;
}

engine::Image& Insignia(Node& node, int jugador, const engine::TexturePtr& figura) {
    // Every inset below derives from the node's width at this moment, so the node must already
    // have its final size; resizing it later would leave the rim and the figure with the old
    // proportions.
    const float diameter = node.GetComponent<engine::RectTransform>()->size().x;
    Disco(node, "Borde", ui::style().colors.white, 0);
    // The disc leaves 5% of the width uncovered on each side, which is the visible white rim: 14
    // on a badge of 280, 10 on one of 200.
    Disco(node, "Disco", colores_vs::Lado(jugador), diameter * 0.05f);
    // An inset of 13% on each side leaves the figure 74% of the width: on a badge of 280 it is
    // inset by 36.4 and spans 207.2.
    engine::Image& imagen = ui::Picture(ui::Fill(node, "Figura", {diameter * 0.13f, diameter * 0.13f, diameter * 0.13f, diameter * 0.13f}), figura);
    imagen.SetPreserveAspect(true);
    return imagen;
}

ContadorVs BuildContadorPanel(Node& canvas, const ArteVersus& arte) {
    const ui::Style& s = ui::style();
    // The pointers in `out` own nothing: the nodes belong to the tree under `canvas`, so they are
    // valid only while the panel exists.
    ContadorVs out;
    Node& panel = ui::Fill(canvas, "ContadorPanel");
    ui::Picture(panel, nullptr, s.colors.veil, true);  // takes every touch
    // Who starts shows after a moment; the other side's caption never does, so it goes last.
    ui::MakeColumn(panel, ui::Flow().Gap(3 * s.spacing.wideGap).KeepHidden());
    out.panel = &panel;

    // The badges face each other at the ends of the duel and slide in from the sides.
    Node& duelo = ui::Box(panel, "Duelo", {960, 320});
    // Opposite anchors and offsets of +60 and −60 mirror the two badges. Both get the active
    // figure, so only the colour tells the sides apart here.
    Insignia(ui::Pinned(duelo, "Jugador1", {0, 0.5f}, {280, 280}, {60, 0}), 0, arte.jugadorActivo);
    Insignia(ui::Pinned(duelo, "Jugador2", {1, 0.5f}, {280, 280}, {-60, 0}), 1, arte.jugadorActivo);
    engine::Label& vs = ui::Text(duelo, "VS", "VS", s.fonts.bigScore, s.colors.gold);
    vs.SetBold(true);
    vs.SetOutline(5, s.colors.goldShadow);
    auto& entrada = panel.AddComponent<engine::Animator>();
    // Each badge starts 520 outside its place, overshoots it by 16 towards the centre at 0.32 s
    // and settles at 0.4 s, while the "VS" grows past full size and back. The tracks find their
    // nodes by path from the panel, so renaming "Duelo" or its children means changing these
    // strings too.
    entrada.AddClip(engine::AnimationClip("Entrada", 0.4f)
                        .Offset("Duelo/Jugador1", {{0, {-520, 0}}, {0.32f, {16, 0}}, {0.4f, {0, 0}}})
                        .Offset("Duelo/Jugador2", {{0, {520, 0}}, {0.32f, {-16, 0}}, {0.4f, {0, 0}}})
                        .Scale("Duelo/VS", {{0, {0.2f, 0.2f}}, {0.3f, {1.15f, 1.15f}}, {0.4f, {1, 1}}}));

    // The children are created in the order the column stacks them: duel, this caption, number,
    // other caption.
    out.jugador1 = &QuienEmpieza(panel, "ContadorJugador1", 0, "Versus.EmpiezaAzul");
    Node& tiempo = ui::Box(panel, "ContadorTiempo", {340, 340});
    // Three stacked discs make the rings: the outer one is 340 wide, the gold one 340 − 2 × 16 =
    // 308 and the white centre 340 − 2 × 34 = 272, which leaves a gold ring 18 thick.
    ui::Picture(tiempo, engine::CircleTexture(256), {1, 1, 1, 0.96f});
    Disco(tiempo, "Aro", s.colors.gold, 16);
    Disco(tiempo, "Centro", s.colors.white, 34);
    // The "3" is only the text at build time; the countdown overwrites it with each number it
    // reaches.
    engine::Label& numero = ui::Text(tiempo, "Numero", "3", s.fonts.countdown, s.colors.ink);
    numero.SetBold(true);
    auto& pulso = tiempo.AddComponent<engine::Animator>();
    // At 0.45 s the pulse lasts half the default step of 0.9 s, so each number comes to rest
    // before the next one restarts it. A shorter `Paso` must stay above this length to keep that.
    pulso.AddClip(engine::AnimationClip("Pulso", 0.45f)
                      .Scale("", {{0, {1.7f, 1.7f}}, {0.25f, {0.94f, 0.94f}}, {0.45f, {1, 1}}})
                      .Alpha("", {{0, 0}, {0.15f, 1}}));
    // `VersusCountdown` fires this trigger by name, so the string must match the one in its
    // routine.
    pulso.AddTrigger("Pulso", "Pulso");
    auto& cuenta = tiempo.AddComponent<VersusCountdown>();
    cuenta.Numero = &numero;
    cuenta.Animacion = &pulso;
    cuenta.Tick = engine::Engine::Current().audio().LoadClip("Sounds/CuentaTick");
    out.tiempo = &tiempo;
    out.cuenta = &cuenta;
    out.jugador2 = &QuienEmpieza(panel, "ContadorJugador2", 1, "Versus.EmpiezaRojo");

    // Only the panel's own flag is cleared. The captions and the number keep theirs, and `out`
    // gives the caller each node to show or hide separately.
    panel.SetActive(false);
    return out;
}

UIGameOverVs& BuildGameOverVsPanel(Node& canvas, const ArteVersus& arte) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& panel = ui::Modal(canvas, "UIGameOverVs", "GameOverVs.Titulo", 900);
    AgregarEntradaTrasCelebracion(panel);
    auto& resultados = panel.node().AddComponent<UIGameOverVs>();
    // The modal's title doubles as the verdict line, so there is no separate label for it.
    resultados.txtWin = &panel.title();
    resultados.Win = arte.win;
    resultados.Loose = arte.loose;
    resultados.ColorGanaAzul = colores_vs::LadoOscuro(0);
    resultados.ColorGanaRojo = colores_vs::LadoOscuro(1);
    resultados.ColorEmpate = s.colors.ink;
    Node& caja = panel.box();

    // A line per side: badge, name, score, and the win or lose star once there is a result.
    for (int jugador = 0; jugador < 2; ++jugador) {
        // Node names and result fields count from 1 but the side index from 0: side 0 fills
        // "Jugador1", `txtScore1` and `Player1`.
        Node& lado = ui::Row(caja, jugador == 0 ? "Jugador1" : "Jugador2", {10, 220},
                             ui::Flow().Gap(s.spacing.wideGap).Fit());
        Insignia(ui::Box(lado, "Insignia", {200, 200}), jugador, arte.jugadorActivo);
        engine::Label& nombre = ui::LocalizedTextOn(ui::Box(lado, "Nombre", {220, 80}),
                                                    jugador == 0 ? "Versus.Azul" : "Versus.Rojo", s.fonts.body,
                                                    colores_vs::LadoOscuro(jugador));
        nombre.SetBold(true);
        engine::Label& puntos = ui::TextOn(ui::Box(lado, "Puntos", {200, 200}), "0", s.fonts.bigScore,
                                           colores_vs::Lado(jugador));
        puntos.SetBold(true);
        puntos.SetOutline(4, colores_vs::LadoOscuro(jugador));
        Node& resultado = ui::Box(lado, "Resultado", {130, 130});
        // The win star is a starting picture that gives the node the image `Player1` or `Player2`
        // refers to; the node stays hidden until there is a result.
        ui::Picture(resultado, arte.win).SetPreserveAspect(true);
        resultado.SetActive(false);
        (jugador == 0 ? resultados.txtScore1 : resultados.txtScore2) = &puntos;
        (jugador == 0 ? resultados.Player1 : resultados.Player2) = resultado.GetComponent<engine::Image>();
    }

    // Rematch and Home are the controller's (it plays the button sound); Volver is the panel's.
    ui::Relay(ui::TextButton(caja, "BotonRematch", "GameOverVs.Revancha", {640, 160}, ui::Look::Main, ui::Sound::Silent),
              resultados, resultados.onRematch);
    ui::GameButton& volver = ui::TextButton(caja, "BotonVolver", "GameOverVs.Volver", {480, 130}, ui::Look::Other);
    ui::GameButton& home =
        ui::TextButton(caja, "BotonHome", "GameOverVs.Inicio", {480, 130}, ui::Look::Other, ui::Sound::Silent);
    ui::Relay(home, resultados, resultados.onHome);
    // The click handler holds a weak handle instead of a plain reference, so a click that comes
    // after the component is gone does nothing.
    engine::Ref<UIGameOverVs> ref(&resultados);
    volver.onClick.Add([ref] {
        if (UIGameOverVs* r = ref.get()) r->Volver();
    });
    return resultados;
}

}  // namespace session
