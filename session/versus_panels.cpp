#include "session/versus_panels.h"

#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "session/game_screen_layout.h"
#include "session/ui_game_over_vs.h"
#include "session/versus_art.h"
#include "session/versus_countdown.h"

namespace session {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};

Node& Centrado(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& node = ui::Element(parent, name, anchor, position, size);
    node.GetComponent<engine::RectTransform>()->SetPivot(kCentro);
    return node;
}

engine::Image& Decorado(Node& node, const engine::TexturePtr& sprite, engine::Color color) {
    auto& image = node.AddComponent<engine::Image>(sprite, color);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Pastilla(Node& node, engine::Color color) {
    auto& image = Decorado(node, engine::RoundedRectTexture(96, 40), color);
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({40, 40, 40, 40}, 1.0f);
    return image;
}

// Who starts: a pill of the side's colour with its caption.
Node& QuienEmpieza(Node& panel, const std::string& name, int jugador, const std::string& textKey) {
    Node& node = Centrado(panel, name, kCentro, {0, 40}, {800, 150});
    Pastilla(node, colores_vs::Lado(jugador));
    engine::Label& texto = TextoLocalizado(node, "Texto", textKey, 62, estilo::kBlanco);
    texto.node().GetComponent<engine::RectTransform>()->SetMargins({30, 10, 30, 10});
    texto.SetBold(true);
    texto.SetOutline(3, {0, 0, 0, 0.25f});
    return node;
}

}  // namespace

ArteVersus CargarArteVersus() {
    ArteVersus arte;
    arte.jugadorActivo = FiguraJugador(256, true);
    arte.jugadorInactivo = FiguraJugador(256, false);
    arte.win = Arte("UI/star");
    arte.loose = Arte("UI/star_empty");
    return arte;
}

engine::Image& Insignia(Node& parent, const std::string& name, int jugador, Vec2 anchor, Vec2 position,
                        float diameter, const engine::TexturePtr& figura) {
    Node& node = Centrado(parent, name, anchor, position, {diameter, diameter});
    const engine::TexturePtr disco = engine::CircleTexture(256);
    Decorado(ui::Stretch(node, "Borde"), disco, estilo::kBlanco);
    const float borde = diameter * 0.05f;
    Decorado(ui::Stretch(node, "Disco", {borde, borde, borde, borde}), disco, colores_vs::Lado(jugador));
    const float margen = diameter * 0.13f;
    auto& imagen = Decorado(ui::Stretch(node, "Figura", {margen, margen, margen, margen}), figura, {});
    imagen.SetPreserveAspect(true);
    return imagen;
}

ContadorVs BuildContadorPanel(Node& canvas, const ArteVersus& arte) {
    ContadorVs out;
    Node& panel = ui::Stretch(canvas, "ContadorPanel");
    panel.AddComponent<engine::Image>(nullptr, estilo::kVelo);  // takes every touch
    out.panel = &panel;

    Node& duelo = Centrado(panel, "Duelo", kCentro, {0, 360}, {960, 320});
    Insignia(duelo, "Jugador1", 0, kCentro, {-280, 0}, 280, arte.jugadorActivo);
    Insignia(duelo, "Jugador2", 1, kCentro, {280, 0}, 280, arte.jugadorActivo);
    engine::Label& vs = Texto(duelo, "VS", "VS", 150, estilo::kOro);
    vs.node().GetComponent<engine::RectTransform>()->SetMargins({330, 0, 330, 0});
    vs.SetBold(true);
    vs.SetOutline(5, {0.25f, 0.12f, 0.02f, 0.8f});

    // The badges slide in from the sides as the panel opens.
    auto& entrada = panel.AddComponent<engine::Animator>();
    entrada.AddClip(engine::AnimationClip("Entrada", 0.4f)
                        .Offset("Duelo/Jugador1", {{0, {-520, 0}}, {0.32f, {16, 0}}, {0.4f, {0, 0}}})
                        .Offset("Duelo/Jugador2", {{0, {520, 0}}, {0.32f, {-16, 0}}, {0.4f, {0, 0}}})
                        .Scale("Duelo/VS", {{0, {0.2f, 0.2f}}, {0.3f, {1.15f, 1.15f}}, {0.4f, {1, 1}}}));

    out.jugador1 = &QuienEmpieza(panel, "ContadorJugador1", 0, "Versus.EmpiezaAzul");
    out.jugador2 = &QuienEmpieza(panel, "ContadorJugador2", 1, "Versus.EmpiezaRojo");

    Node& tiempo = Centrado(panel, "ContadorTiempo", kCentro, {0, -330}, {340, 340});
    Decorado(tiempo, engine::CircleTexture(256), {1, 1, 1, 0.96f});
    Decorado(ui::Stretch(tiempo, "Aro", {16, 16, 16, 16}), engine::CircleTexture(256), estilo::kOro);
    Decorado(ui::Stretch(tiempo, "Centro", {34, 34, 34, 34}), engine::CircleTexture(256), estilo::kBlanco);
    engine::Label& numero = Texto(tiempo, "Numero", "3", 210, estilo::kTinta);
    numero.SetBold(true);
    auto& pulso = tiempo.AddComponent<engine::Animator>();
    pulso.AddClip(engine::AnimationClip("Pulso", 0.45f)
                      .Scale("", {{0, {1.7f, 1.7f}}, {0.25f, {0.94f, 0.94f}}, {0.45f, {1, 1}}})
                      .Alpha("", {{0, 0}, {0.15f, 1}}));
    pulso.AddTrigger("Pulso", "Pulso");
    auto& cuenta = tiempo.AddComponent<VersusCountdown>();
    cuenta.Numero = &numero;
    cuenta.Animacion = &pulso;
    out.tiempo = &tiempo;
    out.cuenta = &cuenta;

    panel.SetActive(false);
    return out;
}

UIGameOverVs& BuildGameOverVsPanel(Node& canvas, const ArteVersus& arte) {
    PanelModal p = Panel(canvas, "UIGameOverVs", "GameOverVs.Titulo", {900, 1200});
    auto& resultados = p.panel->AddComponent<UIGameOverVs>();
    resultados.txtWin = p.titulo;
    resultados.Win = arte.win;
    resultados.Loose = arte.loose;
    resultados.ColorGanaAzul = colores_vs::LadoOscuro(0);
    resultados.ColorGanaRojo = colores_vs::LadoOscuro(1);
    resultados.ColorEmpate = estilo::kTinta;
    Node& caja = *p.caja;

    for (int jugador = 0; jugador < 2; ++jugador) {
        const float x = jugador == 0 ? -210.0f : 210.0f;
        Node& columna = Centrado(caja, jugador == 0 ? "Jugador1" : "Jugador2", kCentro, {x, 150}, {360, 560});
        Insignia(columna, "Insignia", jugador, {0.5f, 1}, {0, -140}, 250, arte.jugadorActivo);
        Node& resultado = Centrado(columna, "Resultado", {0.5f, 1}, {110, -50}, {130, 130});
        auto& imagen = Decorado(resultado, arte.win, {});
        imagen.SetPreserveAspect(true);
        resultado.SetActive(false);
        engine::Label& nombre = TextoLocalizado(columna, "Nombre", jugador == 0 ? "Versus.Azul" : "Versus.Rojo", 48,
                                                colores_vs::LadoOscuro(jugador));
        nombre.node().GetComponent<engine::RectTransform>()->SetMargins({0, 230, 0, 270});
        nombre.SetBold(true);
        engine::Label& puntos = Texto(columna, "Puntos", "0", 150, colores_vs::Lado(jugador));
        puntos.node().GetComponent<engine::RectTransform>()->SetMargins({0, 30, 0, 340});
        puntos.SetBold(true);
        puntos.SetOutline(4, colores_vs::LadoOscuro(jugador));
        (jugador == 0 ? resultados.txtScore1 : resultados.txtScore2) = &puntos;
        (jugador == 0 ? resultados.Player1 : resultados.Player2) = &imagen;
    }
    engine::Label& guion = Texto(caja, "Separador", "-", 110, estilo::kTintaSuave);
    guion.node().GetComponent<engine::RectTransform>()->SetMargins({400, 520, 400, 530});

    engine::Ref<UIGameOverVs> ref(&resultados);
    const auto bind = [ref](engine::Button& boton, void (UIGameOverVs::*accion)()) {
        boton.onClick.Add([ref, accion] {
            if (UIGameOverVs* u = ref.get()) (u->*accion)();
        });
    };
    bind(BotonTexto(caja, "BotonRematch", "GameOverVs.Revancha", kCentro, {0, -260}, {640, 160}, EstiloBoton::Verde),
         &UIGameOverVs::Rematch);
    bind(BotonTexto(caja, "BotonVolver", "GameOverVs.Volver", kCentro, {-170, -440}, {320, 130}, EstiloBoton::Naranja),
         &UIGameOverVs::Volver);
    bind(BotonTexto(caja, "BotonHome", "GameOverVs.Inicio", kCentro, {170, -440}, {320, 130}, EstiloBoton::Naranja),
         &UIGameOverVs::Home);
    return resultados;
}

}  // namespace session
