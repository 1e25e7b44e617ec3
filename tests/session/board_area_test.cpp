// Where the solo screen puts its board: cards as large as the area allows, never under the
// header or over one another, a tray that takes the shape of the cards dealt, and a board that
// turns without ever leaving its tray.
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "session/mesa_tablero.h"
#include "tests/session/solo_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace solo_test {
namespace {

constexpr const char* kMesa = "CanvasTablero/SafeArea/AreaTablero/ContenedorTablero/Mesa";
constexpr const char* kInfo = "MainCanvas/SafeArea/InfoNivel";
constexpr float kPx = 0.5f;  // rounding slack, screen pixels

class BoardAreaTest : public SoloTest {
protected:
    engine::Rect ScreenRect(const std::string& path) const {
        engine::Node* n = engine->FindNode(path);
        EXPECT_NE(n, nullptr) << path;
        const auto r = n ? n->WorldRect() : std::nullopt;
        return r ? *r : engine::Rect{};
    }
    engine::Vec2 OnScreen(engine::Vec2 world) const { return engine->camera().WorldToScreen(world); }
    /// A card's corners on the screen as it stands (turned, shrunk), from its own square.
    std::array<engine::Vec2, 4> Corners(const board::MemoryCard& card) const {
        const engine::Affine2D m = card.node().WorldMatrix();
        const float h = Board()->tamanioFicha() / 2;
        return {OnScreen(m.Apply({-h, -h})), OnScreen(m.Apply({h, -h})), OnScreen(m.Apply({h, h})),
                OnScreen(m.Apply({-h, h}))};
    }
    float CardPixels(const board::MemoryCard& card) const {
        const auto c = Corners(card);
        return std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    }
    /// The lower edge of what stands above the board: the header, and the level strip.
    float Ceiling() const {
        float y = ScreenRect(kHeader).y;
        if (Visible(kInfo)) y = std::min(y, ScreenRect(kInfo).y);
        return y;
    }
    /// Every card corner inside `tray`, below the ceiling and on the screen; `what` names the moment.
    void ExpectCardsInside(const engine::Rect& tray, const std::string& what) const {
        const float ceiling = Ceiling(), w = static_cast<float>(engine->camera().screenWidth());
        for (const board::MemoryCard* card : Board()->Cards())
            for (const engine::Vec2 p : Corners(*card)) {
                const std::string where = what + ": " + card->node().name() + " corner (" + std::to_string(p.x) +
                                          ", " + std::to_string(p.y) + ")";
                EXPECT_TRUE(p.x >= tray.x - kPx && p.x <= tray.x + tray.w + kPx && p.y >= tray.y - kPx &&
                            p.y <= tray.y + tray.h + kPx)
                    << where << " leaves the tray";
                EXPECT_LE(p.y, ceiling + kPx) << where << " is under the header";
                EXPECT_TRUE(p.x >= -kPx && p.x <= w + kPx && p.y >= -kPx) << where << " is off the screen";
            }
    }
    /// The tray picture's cover (0 to 255) at a screen point; a sliced picture keeps its border
    /// texels `borderScale` node units each and stretches its middle.
    int TrayAlpha(engine::Vec2 p) const {
        const engine::Rect tray = ScreenRect(kMesa);
        const auto* image = engine->FindNode(kMesa)->GetComponent<engine::Image>();
        const engine::SurfaceHandle s = image->sprite()->Pixels();
        const engine::Rect r = image->DrawRect();
        // Along one axis: `f` (0 to 1) of the way across `size` node units, to a texel of
        // `texels`, `low` and `high` of them the border.
        const auto texel = [&](float f, float size, int texels, float low, float high) {
            const auto n = static_cast<float>(texels);
            float t = f * n;
            if (image->type() == engine::ImageType::Sliced) {
                const float k = image->borderScale(), at = f * size;
                if (at < low * k)
                    t = at / k;
                else if (at > size - high * k)
                    t = n - (size - at) / k;
                else
                    t = low + (at - low * k) / (size - (low + high) * k) * (n - low - high);
            }
            return std::clamp(static_cast<int>(t), 0, texels - 1);
        };
        const engine::Insets& b = image->border();
        const int x = texel((p.x - tray.x) / tray.w, r.w, s->w, b.left, b.right);
        const int y = s->h - 1 - texel((p.y - tray.y) / tray.h, r.h, s->h, b.bottom, b.top);
        return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
    }
};

struct Packed {
    int tablero;   // of the packed quick list
    float antes;   // a card's side on the screen before the board area was reworked, pixels
    friend void PrintTo(const Packed& p, std::ostream* os) { *os << "board " << p.tablero; }
};

class PackedBoardTest : public BoardAreaTest, public ::testing::WithParamInterface<Packed> {};

TEST_P(PackedBoardTest, CardsAreLargerThanBeforeAndStayApartBelowTheHeaderOnTheirTray) {
    const Packed& c = GetParam();
    listaRapida.clear();  // the packed boards
    Open("rapido", std::to_string(c.tablero));
    board::TableroFichas* t = Board();
    ASSERT_NE(t, nullptr);
    const std::vector<board::MemoryCard*> cards = t->Cards();
    ASSERT_FALSE(cards.empty());
    const float side = CardPixels(*cards.front());
    EXPECT_GT(side, c.antes);
    ExpectCardsInside(ScreenRect(kMesa), "dealt");

    // Apart: two cards' squares never meet, and the gap between neighbours is about 8 % of a card.
    std::vector<engine::Rect> rects;
    for (const board::MemoryCard* card : cards) rects.push_back(*card->node().WorldRect());
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect a = rects[i], b = rects[j];
            const bool overlap = a.x < b.x + b.w - 1e-4f && b.x < a.x + a.w - 1e-4f && a.y < b.y + b.h - 1e-4f &&
                                 b.y < a.y + a.h - 1e-4f;
            EXPECT_FALSE(overlap) << cards[i]->node().name() << " and " << cards[j]->node().name();
        }
    bool measured = false;
    for (int r = 0; r < t->CantidadFilas() && !measured; ++r)
        for (int col = 0; col + 1 < t->CantidadColumnas() && !measured; ++col)
            if (const board::MemoryCard *a = t->cardBoard(col, r), *b = t->cardBoard(col + 1, r); a && b) {
                const engine::Rect ra = *a->node().WorldRect(), rb = *b->node().WorldRect();
                EXPECT_NEAR((rb.x - (ra.x + ra.w)) / ra.w, 0.08f, 0.02f) << "the gap, in cards";
                measured = true;
            }
    EXPECT_TRUE(measured);
    const float pitch = t->tamanioFicha() + t->EspacioCartas;

    // The tray follows the cards: under every card, and nowhere on a cell without one (a
    // board that turns has the room it turns in instead).
    const auto* mesaPtr = engine->FindNode(kMesa)->GetComponent<session::MesaTablero>();
    ASSERT_NE(mesaPtr, nullptr);
    const session::MesaTablero& mesa = *mesaPtr;
    const bool gira = Lm()->nivelItem().RotGrados > 0;
    EXPECT_EQ(mesa.forma, gira ? session::MesaTablero::Forma::Giro : session::MesaTablero::Forma::Cartas);
    ASSERT_EQ(static_cast<int>(mesa.celdas.size()), t->CantidadFilas());
    const engine::Affine2D m = t->node().WorldMatrix();
    for (int r = 0; r < t->CantidadFilas(); ++r)
        for (int col = 0; col < t->CantidadColumnas(); ++col) {
            const bool card = t->cardBoard(col, r) != nullptr;
            const std::string cell = "cell " + std::to_string(col) + ", " + std::to_string(r);
            EXPECT_EQ(mesa.celdas[static_cast<std::size_t>(t->CantidadFilas() - 1 - r)][static_cast<std::size_t>(col)],
                      card ? '#' : '.')
                << cell;
            const engine::Vec2 centre =
                OnScreen(m.Apply({static_cast<float>(col) * pitch, static_cast<float>(r) * pitch}));
            if (card || gira)
                EXPECT_GT(TrayAlpha(centre), 200) << cell;
            else
                EXPECT_LT(TrayAlpha(centre), 30) << cell << " has no card but the tray covers it";
        }
    // With every card dealt, or turning, the tray is one rounded box: its rim all round, its
    // corners cut.
    if (gira || static_cast<int>(cards.size()) == t->CantidadFilas() * t->CantidadColumnas()) {
        const engine::Rect tray = ScreenRect(kMesa);
        const float half = mesa.borde / 2 * tray.w / engine->FindNode(kMesa)->GetComponent<engine::Image>()->DrawRect().w;
        const float cx = tray.x + tray.w / 2, cy = tray.y + tray.h / 2;
        for (const engine::Vec2 rim : {engine::Vec2{tray.x + half, cy}, engine::Vec2{tray.x + tray.w - half, cy},
                                       engine::Vec2{cx, tray.y + half}, engine::Vec2{cx, tray.y + tray.h - half}})
            EXPECT_GT(TrayAlpha(rim), 200) << "rim at " << rim.x << ", " << rim.y;
        for (const engine::Vec2 corner : {engine::Vec2{tray.x + 1, tray.y + 1}, engine::Vec2{tray.x + tray.w - 1, tray.y + 1},
                                          engine::Vec2{tray.x + 1, tray.y + tray.h - 1},
                                          engine::Vec2{tray.x + tray.w - 1, tray.y + tray.h - 1}})
            EXPECT_LT(TrayAlpha(corner), 30) << "corner at " << corner.x << ", " << corner.y;
    }
}

// Before: a gap of a fifth of a card, a wider frame, and no card over 270 pixels.
INSTANTIATE_TEST_SUITE_P(Solo, PackedBoardTest,
                         ::testing::Values(Packed{1, 270.0f},     // 3 × 4
                                           Packed{2, 216.5f},     // 4 × 4
                                           Packed{7, 169.5f},     // 5 × 8
                                           Packed{11, 105.9f},    // 8 × 8
                                           Packed{12, 105.9f},    // 8 × 9
                                           Packed{14, 142.2f},    // a diamond
                                           Packed{19, 105.9f},    // rings
                                           Packed{20, 105.9f},    // 8 × 9 with holes
                                           Packed{22, 171.6f},    // 5 × 6, half turns
                                           Packed{23, 142.2f}),  // 6 × 6, quarter turns
                         [](const auto& caso) { return "Tablero" + std::to_string(caso.param.tablero); });

struct Turn {
    const char* name;
    int columnas, filas;
    float grados;
    friend void PrintTo(const Turn& t, std::ostream* os) { *os << t.name; }
};

class TurningBoardTest : public BoardAreaTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(TurningBoardTest, StaysInsideItsTrayAndBelowTheHeaderAtEveryFrameOfTheTurn) {
    const Turn& c = GetParam();
    listaRapida = Lista(1, {{"filas", c.filas}, {"columnas", c.columnas}, {"RotGrados", c.grados}, {"RotSegundos", 1}});
    Open("rapido", "1");
    board::TableroFichas* t = Board();
    ASSERT_NE(t, nullptr);
    const engine::Rect tray = ScreenRect(kMesa);
    const float side = CardPixels(*t->Cards().front());
    ExpectCardsInside(tray, "at rest");

    // Two whole turns, each followed by the cards' own turn, one frame at a time.
    float smallest = side;
    int turns = 0;
    bool wasTurning = false;
    for (int frame = 0; frame < 30 * 12 && turns < 2; ++frame) {
        engine->Frame();
        const bool turning = Lm()->modificadores()._isMoving || t->isMoving;
        if (wasTurning && !turning) ++turns;
        wasTurning = turning;
        smallest = std::min(smallest, CardPixels(*t->Cards().front()));
        ExpectCardsInside(tray, "frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
    EXPECT_EQ(turns, 2);
    EXPECT_LT(smallest, side * 0.9f) << "the board makes itself smaller mid-turn";
    EXPECT_NEAR(CardPixels(*t->Cards().front()), side, 0.01f) << "and its own size again after it";
    EXPECT_NEAR(t->node().localRotation(), 2 * c.grados, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Solo, TurningBoardTest,
                         ::testing::Values(Turn{"HalfTurnsTall", 5, 6, 180}, Turn{"QuarterTurnsSquare", 6, 6, 90},
                                           Turn{"QuarterTurnsOntoItsSide", 4, 6, 90},
                                           Turn{"QuarterTurnsLarge", 8, 9, 90}),
                         [](const auto& caso) { return std::string(caso.param.name); });

}  // namespace
}  // namespace solo_test
