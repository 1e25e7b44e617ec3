#include "session/ui_game_over.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "platform/i18n/localization.h"
#include "session/game_screen_layout.h"
#include "session/level_manager.h"

namespace session {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr float kBotonesX = 230;

void Mostrar(const engine::Ref<Node>& node) {
    if (Node* n = node.get()) n->SetActive(true);
}

void Poner(const engine::Ref<engine::Label>& label, int value) {
    if (engine::Label* l = label.get()) l->SetText(Numero(value));
}

Node& CentradoEn(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = ui::Element(parent, name, kCentro, position, size);
    node.GetComponent<engine::RectTransform>()->SetPivot(kCentro);
    return node;
}

// A star: the empty slot, and over it the gold star that pops in when shown.
Node& Estrella(Node& fila, int n, float x, float y, float size) {
    Node& hueco = CentradoEn(fila, "Hueco" + std::to_string(n), {x, y}, {size, size});
    hueco.AddComponent<engine::Image>(Arte("UI/star_empty")).SetRaycastTarget(false);
    Node& estrella = CentradoEn(fila, "Estrella" + std::to_string(n), {x, y}, {size, size});
    estrella.AddComponent<engine::Image>(Arte("UI/star")).SetRaycastTarget(false);
    auto& pop = estrella.AddComponent<engine::Animator>();
    pop.AddClip(engine::AnimationClip("Aparece", 0.35f)
                    .Scale("", {{0, {0.2f, 0.2f}}, {0.2f, {1.25f, 1.25f}}, {0.35f, {1, 1}}})
                    .Rotation("", {{0, -40}, {0.2f, 8}, {0.35f, 0}}));
    estrella.SetActive(false);
    return estrella;
}

// One line of figures: caption on the left, number on the right.
engine::Label& Linea(Node& cifras, const std::string& name, const std::string& key, float y, float alto, bool total) {
    Node& linea = CentradoEn(cifras, name, {0, y}, {640, alto});
    const float size = total ? 64.0f : 50.0f;
    engine::Label& titulo = TextoLocalizado(linea, "Titulo", key, size, total ? estilo::kTinta : estilo::kTintaSuave,
                                            engine::TextAlign::Left);
    titulo.SetBold(total);
    engine::Label& valor = Texto(linea, "Valor", "0", size, estilo::kTinta, engine::TextAlign::Right);
    valor.SetBold(true);
    return valor;
}

// A round button with its caption "Texto" under it.
engine::Button& Accion(Node& fila, const std::string& name, const std::string& icon, const std::string& key, float x,
                       float size) {
    engine::Button& boton = BotonIcono(fila, name, icon, kCentro, {x, 0}, {size, size});
    Node& texto = ui::Element(boton.node(), "Texto", {0.5f, 0}, {0, -6}, {240, 54});
    texto.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    engine::Label& label = TextoLocalizado(texto, "Caption", key, 38, estilo::kTintaSuave);
    label.SetBold(true);
    return boton;
}

}  // namespace

void UIGameOver::SetFinJuego(int Puntos, int Bonus, int Tiempo, int Estrellas, bool Siguiente) {
    if (Estrellas > 0) {
        engine::Ref<Node> e1 = Estrella1;
        Invoke(kRetrasoEstrella1, [e1] { Mostrar(e1); });
        if (Estrellas != 1) {
            engine::Ref<Node> e2 = Estrella2;
            Invoke(kRetrasoEstrella2, [e2] { Mostrar(e2); });
            if (Estrellas >= 3) {
                engine::Ref<Node> e3 = Estrella3;
                Invoke(kRetrasoEstrella3, [e3] { Mostrar(e3); });
            }
        }
    }
    Poner(txtBonus, Bonus);
    Poner(txtPuntos, Puntos);
    Poner(txtTiempo, Tiempo);
    Poner(txtTotal, Bonus + Puntos + Tiempo);
    MostrarSiguiente(Siguiente);
}

void UIGameOver::SetNewRecord(bool isHigh) {
    if (Node* n = NuevoRecord.get()) n->SetActive(isHigh);
}

void UIGameOver::SetTiempoAgotado() {
    if (Node* n = Cifras.get()) n->SetActive(false);
    if (engine::Label* t = Titulo.get())
        if (auto* binding = t->node().GetComponent<i18n::LocalizedLabel>()) binding->SetKey("Resultado.TiempoAgotado");
    MostrarSiguiente(false);
}

void UIGameOver::MostrarSiguiente(bool mostrar) {
    if (engine::Button* b = btnSiguiente.get()) b->node().SetActive(mostrar);
    // Without the next button the other two stand in the middle.
    const float x = mostrar ? kBotonesX : kBotonesX / 2;
    if (engine::Button* b = btnMenu.get()) b->node().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-x, 0});
    if (engine::Button* b = btnReintentar.get())
        b->node().GetComponent<engine::RectTransform>()->SetAnchoredPosition({mostrar ? 0 : x, 0});
}

void UIGameOver::Reintentar() {
    if (LevelManager* m = ObjetoLevelManager.get()) m->Reintentar(true);
}

void UIGameOver::MenuPrincipal() {
    if (LevelManager* m = ObjetoLevelManager.get()) m->MenuPrincipal(true);
}

void UIGameOver::Siguiente() {
    if (LevelManager* m = ObjetoLevelManager.get()) m->SiguienteNivel();
}

UIGameOver& BuildGameOverPanel(Node& canvas) {
    PanelModal p = Panel(canvas, "UIGameOver", "Resultado.Titulo", {900, 1360});
    auto& over = p.panel->AddComponent<UIGameOver>();
    Node& caja = *p.caja;
    over.Titulo = p.titulo;

    Node& estrellas = CentradoEn(caja, "Estrellas", {0, 380}, {760, 260});
    over.Estrella1 = &Estrella(estrellas, 1, -230, -20, 190);
    over.Estrella2 = &Estrella(estrellas, 2, 0, 20, 240);
    over.Estrella3 = &Estrella(estrellas, 3, 230, -20, 190);

    Node& record = CentradoEn(caja, "NuevoRecord", {0, 205}, {520, 84});
    record.AddComponent<engine::Image>(Arte("UI/button_alt")).SetType(engine::ImageType::Sliced);
    record.GetComponent<engine::Image>()->SetBorder({60, 60, 60, 60}, 84.0f / 150);
    engine::Label& recordText = TextoLocalizado(record, "Texto", "Resultado.NuevoRecord", 42, estilo::kBlanco);
    recordText.node().GetComponent<engine::RectTransform>()->SetMargins({20, 14, 20, 2});
    recordText.SetBold(true);
    auto& pulso = record.AddComponent<engine::Animator>();
    pulso.AddClip(engine::AnimationClip("Pulso", 1.2f, true)
                      .Scale("", {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {1, 1}}}));
    record.SetActive(false);
    over.NuevoRecord = &record;

    Node& cifras = CentradoEn(caja, "Cifras", {0, -70}, {700, 400});
    over.Cifras = &cifras;
    over.txtPuntos = &Linea(cifras, "Puntos", "Resultado.Puntos", 150, 70, false);
    over.txtBonus = &Linea(cifras, "Bonus", "Resultado.Bonus", 75, 70, false);
    over.txtTiempo = &Linea(cifras, "Tiempo", "Resultado.Tiempo", 0, 70, false);
    Node& raya = CentradoEn(cifras, "Raya", {0, -55}, {640, 6});
    raya.AddComponent<engine::Image>(nullptr, engine::Color{0.48f, 0.36f, 0.84f, 0.35f}).SetRaycastTarget(false);
    over.txtTotal = &Linea(cifras, "Total", "Resultado.Total", -125, 96, true);

    Node& botones = CentradoEn(caja, "Botones", {0, -430}, {760, 190});
    engine::Ref<UIGameOver> ref(&over);
    const auto bind = [ref](engine::Button& boton, void (UIGameOver::*accion)()) {
        boton.onClick.Add([ref, accion] {
            if (UIGameOver* u = ref.get()) (u->*accion)();
        });
        return &boton;
    };
    over.btnMenu = bind(Accion(botones, "BotonMenu", "UI/home", "Resultado.Menu", -kBotonesX, 170),
                        &UIGameOver::MenuPrincipal);
    over.btnReintentar = bind(Accion(botones, "BotonReintentar", "UI/retry", "Resultado.Reintentar", 0, 170),
                              &UIGameOver::Reintentar);
    over.btnSiguiente = bind(Accion(botones, "BotonSiguiente", "UI/play", "Resultado.Siguiente", kBotonesX, 190),
                             &UIGameOver::Siguiente);
    return over;
}

}  // namespace session
