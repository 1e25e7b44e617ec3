// Bonus popups a player can read on boards of every shape: outlined text on a banner that
// never covers a card, and the short celebration before the results come in.
#include "tests/session/solo_fixture.h"

#include "board/popup_combo.h"
#include "engine/ui/canvas_group.h"
#include "session/celebracion.h"

#include <algorithm>
#include <set>

namespace solo_test {
namespace {

struct Tamanio {
    int filas, columnas;
};

bool Apart(const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x + b.w || b.x >= a.x + a.w || a.y >= b.y + b.h || b.y >= a.y + a.h;
}

class PopupBoardsTest : public SoloTest, public ::testing::WithParamInterface<Tamanio> {
protected:
    // The cards' rectangles on the screen, in pixels.
    std::vector<engine::Rect> Cartas() const {
        std::vector<engine::Rect> out;
        for (const board::MemoryCard* card : Board()->Cards()) {
            const engine::Rect w = *card->node().WorldRect();
            const engine::Vec2 a = engine->camera().WorldToScreen(w.Min()), b = engine->camera().WorldToScreen(w.Max());
            out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        }
        return out;
    }
    // Everything a popup draws (its banner, the banner's rim and shadow, the text), in pixels.
    static engine::Rect Dibujo(const board::PopupCombo& popup) {
        std::optional<engine::Rect> all;
        std::vector<const engine::Node*> nodes{popup.cinta.get()};
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t k = 0; k < nodes[i]->childCount(); ++k) nodes.push_back(nodes[i]->child(k));
            if (auto r = nodes[i]->WorldRect()) {
                if (!all) all = r;
                const float x0 = std::min(all->x, r->x), y0 = std::min(all->y, r->y);
                const float x1 = std::max(all->x + all->w, r->x + r->w), y1 = std::max(all->y + all->h, r->y + r->h);
                all = engine::Rect{x0, y0, x1 - x0, y1 - y0};
            }
        }
        return all.value_or(engine::Rect{});
    }
    // A second of frames, checking every popup on show at each of them.
    void Watch() {
        const engine::Rect pantalla{0, 0, static_cast<float>(engine->camera().screenWidth()),
                                    static_cast<float>(engine->camera().screenHeight())};
        for (int frame = 0; frame < 32; ++frame) {
            const auto cartas = Cartas();
            for (const board::PopupCombo* popup :
                 engine->FindNode("MainCanvas")->GetComponentsInChildren<board::PopupCombo>()) {
                ASSERT_TRUE(popup->popupText && popup->cinta);
                const std::string texto = popup->popupText->text();
                textos.insert(texto);
                EXPECT_GT(popup->popupText->outlineWidth(), 0) << texto;
                const engine::Rect dibujo = Dibujo(*popup);
                EXPECT_TRUE(dibujo.x >= 0 && dibujo.y >= 0 && dibujo.x + dibujo.w <= pantalla.w &&
                            dibujo.y + dibujo.h <= pantalla.h)
                    << texto << " leaves the screen at frame " << frame;
                for (std::size_t i = 0; i < cartas.size(); ++i)
                    ASSERT_TRUE(Apart(dibujo, cartas[i])) << texto << " covers card " << i << " at frame " << frame;
            }
            engine->Frame();
        }
    }
    std::set<std::string> textos;
};

TEST_P(PopupBoardsTest, EveryBonusPopupIsOutlinedAndClearOfEveryCard) {
    const Tamanio& t = GetParam();
    listaRapida = Lista(1, {{"filas", t.filas}, {"columnas", t.columnas}});
    Open("rapido", "1");
    ASSERT_NE(Board(), nullptr);
    std::map<int, std::vector<board::MemoryCard*>> pares;
    for (board::MemoryCard* card : Board()->Cards()) pares[card->codigo].push_back(card);
    ASSERT_GE(pares.size(), 5u);  // the last pair earns no bonus
    auto par = pares.begin();
    auto& a = (par++)->second;
    auto& b = (par++)->second;
    auto& c = (par++)->second;
    auto& d = par->second;

    TapCard(*a[0]);  // a pair at the first move
    TapCard(*a[1]);
    Watch();
    TapCard(*b[0]);  // a pair whose second card was never seen
    TapCard(*b[1]);
    Watch();
    TapCard(*c[0]);  // a miss shows c and d, then two pairs in a row of seen cards
    TapCard(*d[0]);
    RunSeconds(1.2);
    TapCard(*c[1]);
    TapCard(*c[0]);
    RunSeconds(0.5);
    TapCard(*d[1]);
    TapCard(*d[0]);
    Watch();
    EXPECT_EQ(textos, (std::set<std::string>{"¡A la primera!", "¡Suerte!", "Combo X2"}));
}

INSTANTIATE_TEST_SUITE_P(Boards, PopupBoardsTest,
                         ::testing::Values(Tamanio{5, 2}, Tamanio{5, 4}, Tamanio{6, 6}, Tamanio{8, 5}, Tamanio{6, 7},
                                           Tamanio{8, 8}, Tamanio{9, 8}, Tamanio{6, 12}),
                         [](const auto& caso) {
                             return std::to_string(caso.param.filas) + "x" + std::to_string(caso.param.columnas);
                         });

TEST_F(SoloTest, TheLastPairIsCelebratedWhileTheResultsAreAlreadyOpenThenTheyComeIn) {
    listaRapida = Lista(1, {{"filas", 2}, {"columnas", 3}});
    Open("rapido", "1");
    std::map<int, std::vector<board::MemoryCard*>> pares;
    for (board::MemoryCard* card : Board()->Cards()) pares[card->codigo].push_back(card);
    auto ultimo = std::prev(pares.end())->second;
    for (auto it = pares.begin(); it != std::prev(pares.end()); ++it) {
        TapCard(*it->second[0]);
        TapCard(*it->second[1]);
        RunFrames(15);
    }
    engine->audio().ClearPlayed();
    TapCard(*ultimo[0]);
    TapCard(*ultimo[1]);

    // The game has ended and the results are decided and open (they take touches) at once.
    EXPECT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Terminado);
    EXPECT_TRUE(Visible(kResultados));
    const std::vector<std::string> sonidos = Sounds();
    EXPECT_NE(std::find(sonidos.begin(), sonidos.end(), "Sounds/Celebracion"), sonidos.end());
    // A burst over each card of the last pair.
    auto* celebracion = engine->FindNode("MainCanvas/Celebracion")->GetComponent<session::Celebracion>();
    ASSERT_TRUE(celebracion->celebrando());
    for (int i = 0; i < 2; ++i) {
        const engine::Node* destello = celebracion->Destellos[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(destello->activeInHierarchy());
        const engine::Vec2 carta = engine->camera().WorldToScreen(ultimo[static_cast<std::size_t>(i)]->node().position().xy());
        EXPECT_NEAR(destello->position().x, carta.x, 1) << i;
        EXPECT_NEAR(destello->position().y, carta.y, 1) << i;
    }

    // The panel draws nothing during the celebration, then comes in and stands where it
    // stood before, its stars on their usual timers.
    engine::Node* caja = engine->FindNode(std::string(kResultados) + "/Caja");
    auto* grupo = engine->FindNode(kResultados)->GetComponent<engine::CanvasGroup>();
    RunSeconds(0.3);
    EXPECT_EQ(grupo->alpha(), 0);
    EXPECT_TRUE(Visible(std::string(kResultados) + "/Caja/Estrellas/Estrella1"));
    RunSeconds(0.3);
    EXPECT_FALSE(celebracion->celebrando());
    EXPECT_FALSE(celebracion->Destellos[0]->activeInHierarchy());
    RunSeconds(0.6);
    EXPECT_EQ(grupo->alpha(), 1);
    const engine::Rect enPantalla = *caja->WorldRect();
    const engine::Rect pantalla = *engine->FindNode("MainCanvas")->WorldRect();
    EXPECT_NEAR(enPantalla.Center().x, pantalla.Center().x, 1);
    EXPECT_NEAR(enPantalla.Center().y, pantalla.Center().y, 1);
    EXPECT_EQ(caja->localScale().x, 1);
}

}  // namespace
}  // namespace solo_test
