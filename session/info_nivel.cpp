/*
 * Shows the level or quick-game name and turns a score into a bar fill and lit stars.
 * BuildInfoNivel creates the strip and hands its nodes to the component; the setters then store
 * values and update those nodes. SetUmbrales and SetPuntos both end in Pintar, so they can come in
 * either order. Handles are checked before use, so a missing node skips its part of the display
 * while the stored values still change.
 */
#include "session/info_nivel.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "platform/i18n/localization.h"
#include "session/game_screen_layout.h"
#include "ui/build.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace session {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float kAlto = 112;     // the strip
constexpr float kNombre = 320;   // the level's name box on its left
constexpr float kPista = 26;     // the bar's track
constexpr float kMarca = 58;     // a star mark
constexpr const char* kTituloNivel = "Juego.Nivel";
constexpr const char* kTituloRapido = "Juego.PartidaRapida";

// How far along the bar `puntos` stand: the marks share the bar evenly (thresholds often lie
// close together) and the fill runs straight from one mark to the next.
float Fraccion(int puntos, const std::array<int, 3>& umbrales) {
    // With thresholds 100, 200 and 400, a score of 300 passes the first two and is halfway through
    // the last stretch: (2 + 0.5) / 3 = 0.83. A score of exactly 200 gives 2/3, right on the
    // second mark.
    float desde = 0;
    for (std::size_t i = 0; i < umbrales.size(); ++i) {
        const float hasta = static_cast<float>(umbrales[i]);
        if (static_cast<float>(puntos) < hasta) {
            const float tramo = hasta > desde ? (static_cast<float>(puntos) - desde) / (hasta - desde) : 1.0f;
            // The clamp keeps a negative score at the start of the bar.
            return (static_cast<float>(i) + std::clamp(tramo, 0.0f, 1.0f)) / 3;
        }
        desde = hasta;
    }
    return 1;
}

}  // namespace

const char* Nombre(InfoNivel::Tipo tipo) { return tipo == InfoNivel::Tipo::JuegoRapido ? "JuegoRapido" : "Nivel"; }

// Leaves columnas and filas untouched, which is why ExposeState writes them only for a quick game.
void InfoNivel::SetNivel(int numero) {
    tipo = Tipo::Nivel;
    nivel = numero;
    if (i18n::LocalizedLabel* t = titulo.get()) t->SetKey(kTituloNivel);
    if (engine::Label* v = valor.get()) v->SetText(std::to_string(numero));
}

// The number is kept for the state dump only; the player sees the size, columns first, so 4
// columns and 5 rows read "4 × 5".
void InfoNivel::SetJuegoRapido(int numero, int c, int f) {
    tipo = Tipo::JuegoRapido;
    nivel = numero;
    columnas = c;
    filas = f;
    if (i18n::LocalizedLabel* t = titulo.get()) t->SetKey(kTituloRapido);
    if (engine::Label* v = valor.get()) v->SetText(std::to_string(c) + " \u00d7 " + std::to_string(f));
}

void InfoNivel::SetUmbrales(int una, int dos, int tres) {
    umbrales = {una, dos, tres};
    // Equal neighbours are accepted: 10, 10, 20 shows the bar, while 0, 10, 20 or 20, 10, 30 hides
    // it.
    const bool validos = una > 0 && una <= dos && dos <= tres;
    if (Node* b = barra.get()) b->SetActive(validos);
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        Node* marca = marcas[i].get();
        if (!marca) continue;
        // Marks stand at 1/3, 2/3 and the end whatever the thresholds are, matching the equal
        // thirds that Fraccion returns. Changing one without the other would light stars away from
        // the fill's edge.
        const float f = static_cast<float>(i + 1) / 3;
        if (auto* rt = marca->GetComponent<engine::RectTransform>()) {
            rt->SetAnchors({f, 0.5f}, {f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
        }
        if (Node* texto = marca->Find("Puntos"))
            if (auto* label = texto->GetComponent<engine::Label>()) label->SetText(std::to_string(umbrales[i]));
    }
    // The same score may reach a different number of stars under the new thresholds.
    Pintar();
}

void InfoNivel::SetPuntos(int total) {
    puntos = total;
    Pintar();
}

float InfoNivel::Relleno() const { return Fraccion(puntos, umbrales); }

// Recomputes everything from puntos and umbrales, so repeated calls give the same picture.
void InfoNivel::Pintar() {
    const ui::Style& s = ui::style();
    estrellas = 0;
    // A threshold of 0 means no star to earn, so unset thresholds light nothing even at score 0.
    // With rising thresholds the count also tells which marks to light, from the left: 250 against
    // 100, 200, 400 lights the first two.
    for (int u : umbrales)
        if (u > 0 && puntos >= u) ++estrellas;
    if (Node* r = relleno.get()) {
        const float f = Relleno();
        r->SetActive(f > 0);
        if (auto* rt = r->GetComponent<engine::RectTransform>()) {
            // The fraction sits in the anchors with no extra size, so the fill keeps its
            // proportion when the track changes width.
            rt->SetAnchors({0, 0}, {f, 1});
            rt->SetSizeDelta({0, 0});
        }
    }
    for (std::size_t i = 0; i < marcas.size(); ++i)
        if (Node* marca = marcas[i].get())
            if (Node* icono = marca->Find("Icono"))
                if (auto* image = icono->GetComponent<engine::Image>())
                    image->SetSprite(ui::Arte(static_cast<int>(i) < estrellas ? s.art.star : s.art.starEmpty));
}

// The fill is computed on the spot, whereas the star count is the one from the last Pintar.
void InfoNivel::ExposeState(nlohmann::json& state) const {
    state["tipo"] = Nombre(tipo);
    state["nivel"] = nivel;
    if (tipo == Tipo::JuegoRapido) {
        state["columnas"] = columnas;
        state["filas"] = filas;
    }
    state["umbrales"] = umbrales;
    state["puntos"] = puntos;
    state["relleno"] = Relleno();
    state["estrellas"] = estrellas;
}

// Call after BuildGameScreen, whose area margins it replaces, and before AjustarContenedor
// measures the area for a board.
InfoNivel& BuildInfoNivel(const GameScreenLayout& layout) {
    const ui::Style& s = ui::style();
    const float m = s.spacing.margin, arriba = m + s.spacing.headerHeight + s.spacing.gap;
    if (auto* area = layout.areaTablero->GetComponent<engine::RectTransform>()) {
        const float e = s.spacing.boardEdge;
        area->SetMargins({e, e, e, arriba + kAlto + s.spacing.boardGap});
    }
    Node& tira = ui::Pinned(*layout.safeArea, "InfoNivel", {0.5f, 1}, {0, kAlto}, {0, -arriba});
    auto* rt = tira.GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetSizeDelta({-2 * m, kAlto});
    ui::Rounded(tira, s.colors.header, 40);
    auto& info = tira.AddComponent<InfoNivel>();

    // The name on the left, as a header display shows a caption over its value.
    Node& nombre = ui::Pinned(tira, "Nombre", {0, 0.5f}, {kNombre, kAlto - 20}, {10, 0});
    ui::Rounded(nombre, s.colors.displayBox, 28);
    engine::Label& titulo = ui::LocalizedText(nombre, "Titulo", kTituloNivel, s.fonts.small, s.colors.onDark,
                                              engine::TextAlign::Center, {10, 52, 10, 4});
    engine::Label& valor =
        ui::Text(nombre, "Valor", "", s.fonts.figure, s.colors.white, engine::TextAlign::Center, {10, 4, 10, 40});
    valor.SetBold(true);
    // The localized component shares the label's node; SetNivel and SetJuegoRapido change its key
    // rather than the text, so the caption stays translated.
    info.titulo = titulo.node().GetComponent<i18n::LocalizedLabel>();
    info.valor = &valor;

    // The bar: the track, the part the score fills, and a star mark over each threshold
    // with its points under it. The third mark sits at the end: room is left for half a mark.
    Node& barra = ui::Fill(tira, "Barra", {kNombre + 20 + kMarca / 2, 8, kMarca / 2 + 24, 8});
    info.barra = &barra;
    Node& pista = ui::Pinned(barra, "Pista", {0.5f, 0.64f}, {0, kPista});
    auto* pistaRt = pista.GetComponent<engine::RectTransform>();
    // The track sits above the middle of the bar, at 0.64 of its height, to leave room for the
    // points under the marks.
    pistaRt->SetAnchors({0, 0.64f}, {1, 0.64f});
    pistaRt->SetSizeDelta({0, kPista});
    pistaRt->SetPivot({0.5f, 0.5f});
    ui::Rounded(pista, s.colors.table, kPista / 2);
    Node& relleno = ui::Fill(pista, "Relleno");
    ui::Rounded(relleno, s.colors.gold, kPista / 2);
    info.relleno = &relleno;
    // All three marks start at the centre of the track and spread out only when SetUmbrales runs.
    // The child names "Icono" and "Puntos" are the ones Pintar and SetUmbrales look up.
    for (std::size_t i = 0; i < info.marcas.size(); ++i) {
        Node& marca = ui::Pinned(pista, "Estrella" + std::to_string(i + 1), {0.5f, 0.5f}, {kMarca, kMarca});
        ui::Picture(ui::Fill(marca, "Icono"), ui::Arte(s.art.starEmpty)).SetPreserveAspect(true);
        // A top margin of a full mark drops the text just below the star, and the negative ones
        // extend it: 30 high and 58 + 40 = 98 wide, so longer numbers fit.
        ui::Text(marca, "Puntos", "0", s.fonts.small * 0.8f, s.colors.onDark, engine::TextAlign::Center,
                 {-20, -30, -20, kMarca})
            .SetBold(true);
        info.marcas[i] = &marca;
    }
    return info;
}

}  // namespace session
