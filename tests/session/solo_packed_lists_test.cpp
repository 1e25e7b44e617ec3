// Every packed quick-game board, and the progressive levels a player without a network can
// play, deal on the real solo screen with square cards inside the board area.
#include "tests/session/solo_fixture.h"

#include "engine/ui/rect_transform.h"

#include <cmath>

namespace solo_test {
namespace {

class PackedListsTest : public SoloTest {
protected:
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
            const engine::Rect px = engine->camera().ScreenRectToWorld({0, 0, 1, 1});  // world units per pixel
            const float w = world->w / px.w, h = world->h / px.h;
            ASSERT_NEAR(w, h, 1.0f) << card->node().name();
            const engine::Vec2 c = engine->camera().WorldToScreen(world->Center());
            ASSERT_TRUE(area->Contains(c)) << card->node().name() << " lies outside the board area";
        }
    }
};

TEST_F(PackedListsTest, EveryQuickGameBoardDeals) {
    listaRapida.clear();
    const session::LoadedLevelList packed = session::LoadLevelList(engine->resources(), session::kJuegoRapidoListPath);
    ASSERT_TRUE(packed.ok());
    for (std::size_t n = 1; n <= packed.list.levelList.size(); ++n) {
        Open("rapido", std::to_string(n), "c_frutas");
        ExpectDealtAndSquare("board " + std::to_string(n));
    }
}

TEST_F(PackedListsTest, TheFirstTwentyLevelsDealWithTheBuiltInDecks) {
    listaNiveles.clear();
    for (int n = 1; n <= 20; ++n) {
        Open("normal", std::to_string(n));
        ExpectDealtAndSquare("level " + std::to_string(n));
    }
    EXPECT_EQ(Lm()->maxNiveles(), 80);
}

}  // namespace
}  // namespace solo_test
