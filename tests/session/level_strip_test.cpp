// The strip under the solo header: which level or board this is, and a bar that fills with the
// score past a star mark for each threshold.
#include "engine/ui/image.h"
#include "session/info_nivel.h"
#include "tests/session/solo_fixture.h"
#include "ui/build.h"
#include "ui/style.h"

namespace solo_test {
namespace {

constexpr const char* kInfo = "MainCanvas/SafeArea/InfoNivel";
constexpr const char* kPista = "MainCanvas/SafeArea/InfoNivel/Barra/Pista";

// Reads the strip in two ways: the figures the component exposes, and the nodes and sprites that
// are actually drawn.
class LevelStripTest : public SoloTest {
protected:
    // Dereferences the node and its component unchecked, so the solo screen must be open.
    nlohmann::json State() const {
        nlohmann::json state;
        engine->FindNode(kInfo)->GetComponent<session::InfoNivel>()->ExposeState(state);
        return state;
    }
    engine::Rect Rect(const std::string& path) const { return *engine->FindNode(path)->WorldRect(); }
    // Marks are numbered from 1, so threshold i - 1 of a list belongs to mark i.
    std::string Mark(int i) const { return std::string(kPista) + "/Estrella" + std::to_string(i); }
    // A mark is lit when its icon uses the star picture of the current style; a different sprite
    // counts as unlit.
    bool Lit(int i) const {
        return engine->FindNode(Mark(i) + "/Icono")->GetComponent<engine::Image>()->sprite() ==
               ui::Arte(ui::style().art.star);
    }
};

TEST_F(LevelStripTest, NamesTheLevelAndFillsTheBarPastEachStarMark) {
    Open("normal", "3");  // thresholds 800, 1200, 1500
    ASSERT_TRUE(Visible(kInfo));
    EXPECT_EQ(Text(std::string(kInfo) + "/Nombre/Titulo"), "Nivel");
    EXPECT_EQ(Text(std::string(kInfo) + "/Nombre/Valor"), "3");
    const engine::Rect pista = Rect(kPista);
    const std::vector<std::string> puntos{"800", "1200", "1500"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Text(Mark(i) + "/Puntos"), puntos[static_cast<std::size_t>(i - 1)]);
        // The marks share the bar evenly, the last one at its end.
        EXPECT_NEAR(Rect(Mark(i)).Center().x, pista.x + pista.w * static_cast<float>(i) / 3, 1) << i;
    }
    EXPECT_EQ(State()["umbrales"], nlohmann::json::array({800, 1200, 1500}));

    struct Case {
        int puntos;
        float relleno;
        int estrellas;
    };
    // Each star owns a third of the bar, filled in proportion between its threshold and the one
    // before. 400 is half of 800, so 1/6; 1000 is halfway from 800 to 1200, so 1/3 + 1/6 = 0.5;
    // 1499 gives 2/3 + 299/300/3, about 0.999, still with two stars. Past 1500 the bar stays full.
    for (const Case& c : {Case{0, 0, 0}, Case{400, 1 / 6.0f, 0}, Case{800, 1 / 3.0f, 1}, Case{1000, 0.5f, 1},
                          Case{1499, 0.999f, 2}, Case{1500, 1, 3}, Case{2600, 1, 3}}) {
        Board()->Jugador[0].Puntos = c.puntos;
        // The strip follows the board's score from frame to frame, so it needs one after the
        // direct write.
        engine->Frame();
        const nlohmann::json state = State();
        EXPECT_EQ(state["puntos"], c.puntos);
        EXPECT_NEAR(state["relleno"].get<float>(), c.relleno, 1e-3) << c.puntos;
        EXPECT_EQ(state["estrellas"], c.estrellas) << c.puntos;
        if (c.relleno > 0) {
            EXPECT_NEAR(Rect(std::string(kPista) + "/Relleno").w, pista.w * c.relleno, 1) << c.puntos;
        }
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Lit(i), i <= c.estrellas) << c.puntos << " mark " << i;
    }
}

TEST_F(LevelStripTest, TheFinalScoreWithItsTimeBonusFillsTheBar) {
    Open("normal", "1");
    // 10 s is under the 30 s that keep the bonus whole: 1100 + 500 = 1600, above the third
    // threshold of 1500.
    FinishWith(1100, 0, 10);  // + the whole time bonus of 500
    engine->Frame();
    EXPECT_EQ(State()["puntos"], 1600);
    EXPECT_EQ(State()["estrellas"], 3);
}

TEST_F(LevelStripTest, AQuickGameShowsItsBoardAndVersusNoStrip) {
    // Must be set before Open, because the list is parsed while the screen is built. It replaces
    // the 2 × 2 size, which could not show the order of the two numbers.
    listaRapida = Lista(2, {{"filas", 4}, {"columnas", 3}});
    Open("rapido", "2");
    ASSERT_TRUE(Visible(kInfo));
    EXPECT_EQ(Text(std::string(kInfo) + "/Nombre/Titulo"), "Partida rápida");
    // Columns come first: 3 columns and 4 rows read "3 × 4".
    EXPECT_EQ(Text(std::string(kInfo) + "/Nombre/Valor"), "3 × 4");
    const nlohmann::json state = State();
    EXPECT_EQ(state["tipo"], "JuegoRapido");
    EXPECT_EQ(state["nivel"], 2);
    EXPECT_EQ(state["columnas"], 3);
    EXPECT_EQ(state["filas"], 4);

    Open("vs", "2");
    EXPECT_FALSE(Visible(kInfo));
}

}  // namespace
}  // namespace solo_test
