// Every packed quick-game board, and the progressive levels a player without a network can
// play, deal on the real solo screen with square cards inside the board area.
#include "tests/session/solo_fixture.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace solo_test {
namespace {

// Each test chooses its level list, opens a board and passes the dealt cards to these checks,
// which compare screen pixels with the board area's rectangle.
class PackedListsTest : public SoloTest {
protected:
    // A failed ASSERT leaves only this helper, so the calling loop goes on to its next board; the
    // trace tells which board failed.
    void ExpectDealtAndSquare(const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(Lm()->EstadoJuego, session::enmEstadoJuego::Activo) << Lm()->errorNivel();
        ASSERT_NE(Board(), nullptr);
        const auto cards = Board()->Cards();
        ASSERT_FALSE(cards.empty());
        const auto area = engine->FindNode("CanvasTablero/SafeArea/AreaTablero")->WorldRect();
        ASSERT_TRUE(area);
        for (board::MemoryCard* card : cards) {
            const auto world = card->node().Find("Imagen")->WorldRect();
            ASSERT_TRUE(world);
            // Dividing a card's world size by the world size of one pixel gives pixels, so the
            // one-pixel tolerance below means the same at any camera zoom.
            const engine::Rect px = engine->camera().ScreenRectToWorld({0, 0, 1, 1});  // world units per pixel
            const float w = world->w / px.w, h = world->h / px.h;
            ASSERT_NEAR(w, h, 1.0f) << card->node().name();
            const engine::Vec2 c = engine->camera().WorldToScreen(world->Center());
            ASSERT_TRUE(area->Contains(c)) << card->node().name() << " lies outside the board area";
        }
    }

    // A board that turns a quarter turn must still lie inside the board area on its side.
    void ExpectFitsOnItsSide(const std::string& what) {
        // Nothing is turned here: the box around the upright cards is measured, then its width and
        // height are swapped about its centre. A box 400 wide and 900 high centred on x = 360
        // would span -90 to 810 once turned. Callers run ExpectDealtAndSquare first, which asserts
        // that each card has a rectangle.
        SCOPED_TRACE(what);
        const auto area = engine->FindNode("CanvasTablero/SafeArea/AreaTablero")->WorldRect();
        ASSERT_TRUE(area);
        // The limits start inside out so that the first card replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (board::MemoryCard* card : Board()->Cards()) {
            const auto world = card->node().Find("Imagen")->WorldRect();
            const engine::Vec2 a = engine->camera().WorldToScreen(world->Min());
            const engine::Vec2 b = engine->camera().WorldToScreen(world->Max());
            x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, b.x), y1 = std::max(y1, b.y);
        }
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0, h = y1 - y0;
        constexpr float kSlack = 2;  // pixels
        EXPECT_GE(cx - h / 2, area->x - kSlack);
        EXPECT_LE(cx + h / 2, area->x + area->w + kSlack);
        EXPECT_GE(cy - w / 2, area->y - kSlack);
        EXPECT_LE(cy + w / 2, area->y + area->h + kSlack);
    }
};

TEST_F(PackedListsTest, EveryQuickGameBoardDeals) {
    listaRapida.clear();
    const session::LoadedLevelList packed = session::LoadLevelList(engine->resources(), session::kJuegoRapidoListPath);
    ASSERT_TRUE(packed.ok());
    for (std::size_t n = 1; n <= packed.list.levelList.size(); ++n) {
        Open("rapido", std::to_string(n), "c_frutas");
        ExpectDealtAndSquare("board " + std::to_string(n));
        const float giro = packed.list.levelList[n - 1].RotGrados;
        // Only odd quarter turns swap the sides: 90 and 270 leave a remainder of 90 and are
        // checked, while 180 and 360 leave 0 and keep the upright box.
        if (giro > 0 && std::fmod(giro, 180.0f) != 0.0f) ExpectFitsOnItsSide("board " + std::to_string(n) + " turned");
    }
}

TEST_F(PackedListsTest, ATallBoardThatTurnsAQuarterTurnFitsOnItsSide) {
    // Nine rows by four columns make the long side the width after 90 degrees, so this case stays
    // covered whatever the packed list holds.
    listaRapida = R"({"levelList": [{"levelName": "tall", "levelNumber": 1, "filas": 9, "columnas": 4,
        "tema": "", "puntos1Estrella": 100, "puntos2Estrella": 200, "puntos3Estrella": 300, "MinTiempo": 10,
        "MaxTiempo": 100, "puntosTiempo": 100, "RotGrados": 90.0, "RotSegundos": 15.0}], "NivelActual": 1})";
    Open("rapido", "1", "c_frutas");
    ExpectDealtAndSquare("tall board");
    ExpectFitsOnItsSide("tall board turned");
}

TEST_F(PackedListsTest, TheFirstTwentyLevelsDealWithTheBuiltInDecks) {
    listaNiveles.clear();
    for (int n = 1; n <= 20; ++n) {
        Open("normal", std::to_string(n));
        ExpectDealtAndSquare("level " + std::to_string(n));
    }
    // Read from the last screen opened, level 20: the count is that of the whole list, not of the
    // levels played here.
    EXPECT_EQ(Lm()->maxNiveles(), 80);
}

}  // namespace
}  // namespace solo_test
