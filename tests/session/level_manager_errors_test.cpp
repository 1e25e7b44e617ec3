// The solo game screen when it cannot start: a level number that names no level, a deck
// that does not load, and the load-error panel's two ways out.
#include "tests/session/solo_fixture.h"

#include "engine/core/log.h"

namespace solo_test {
namespace {

using session::enmEstadoJuego;

constexpr const char* kReintentar = "MainCanvas/MenuErrorCarga/Caja/BotonReintentar";
constexpr const char* kInicio = "MainCanvas/MenuErrorCarga/Caja/BotonInicio";
constexpr const char* kMensaje = "MainCanvas/MenuErrorCarga/Caja/Mensaje";

// Both fields stay text, the form in which the screen gets its parameters, so a case can hold what
// no integer could: an empty string, letters or a leading space.
struct NivelCase {
    const char* tJuego;
    const char* nivel;
};

class BadNivelTest : public SoloTest, public ::testing::WithParamInterface<NivelCase> {};

TEST_P(BadNivelTest, StopsTheSetUpWithAClearErrorAndOffersTheWayBack) {
    const NivelCase& c = GetParam();
    engine::LogCapture log;
    Open(c.tJuego, c.nivel);
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::PreActivo);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(engine->FindNode("Tablero"), nullptr);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // The message has to quote the text exactly as it came: for " 3" the search includes the
    // space, so a message built from a parsed number would not match.
    EXPECT_NE(errors.front().find("\"nivel\" is \"" + std::string(c.nivel) + "\""), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("no board is dealt"), std::string::npos) << errors.front();

    EXPECT_TRUE(Visible(kError));
    EXPECT_FALSE(Visible(kReintentar));
    EXPECT_TRUE(Visible(kInicio));
    EXPECT_EQ(Text(kMensaje), "Este nivel no existe. Vuelve al menú y elige otro.");
    EXPECT_TRUE(Lines("nonfatal.jsonl").empty());

    // The back key has nothing to pause.
    engine->input().PushBack();
    engine->Frame();
    EXPECT_FALSE(Visible(kPausa));
}

// The list has ten levels, so 0 and 11 are the nearest numbers outside it. A parser like std::stoi
// would read 3 out of "3.0", " 3" and "+3"; here such texts must be refused whole. The last number
// does not fit a 32-bit int, whose maximum is 2147483647.
INSTANTIATE_TEST_SUITE_P(Solo, BadNivelTest,
                         ::testing::Values(NivelCase{"normal", ""}, NivelCase{"normal", "0"}, NivelCase{"normal", "11"},
                                           NivelCase{"normal", "-1"}, NivelCase{"normal", "abc"},
                                           NivelCase{"normal", "3.0"}, NivelCase{"normal", " 3"},
                                           NivelCase{"normal", "+3"}, NivelCase{"rapido", "7"},
                                           NivelCase{"rapido", "99999999999"}));

TEST_F(SoloTest, LevelThatBreaksTheAuthoringRulesIsNotDealt) {
    listaNiveles = Lista(3, {{"tableroDef", {99, 99, 99, 99, 99}}});  // five cells on a 2 x 2 board
    engine::LogCapture log;
    Open("normal", "2");
    EXPECT_EQ(Board(), nullptr);
    EXPECT_TRUE(Visible(kError));
    EXPECT_FALSE(Visible(kReintentar));
    EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty());
}

// Only the exact id counts, so a capitalised name or a path that climbs out of its folder fails
// like an unknown deck. Each pass opens the screen anew, and the report check after the loop
// covers all four.
TEST_F(SoloTest, DeckOutsideTheCatalogueShowsTheLoadErrorWithoutAReport) {
    for (const char* tema : {"", "c_nada", "C_ANIMALES", "../Decks/c_animales"}) {
        SCOPED_TRACE(tema);
        Open("rapido", "1", tema);
        EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::PreActivo);
        EXPECT_EQ(Board(), nullptr);
        EXPECT_TRUE(Visible(kError));
        EXPECT_TRUE(Visible(kReintentar));
        EXPECT_TRUE(Visible(kInicio));
        EXPECT_EQ(Text(kMensaje), "Este mazo no existe en el catálogo. Vuelve al menú y elige otro.");
    }
    EXPECT_TRUE(Lines("nonfatal.jsonl").empty());
}

// Unlike an unknown id, this deck is in the catalogue, so its failure is reported with the id and
// the state. The play counter stays at 0, because a game that never started is not counted.
TEST_F(SoloTest, CatalogueDeckThatFailsToLoadIsReportedWithItsState) {
    Open("rapido", "1", "c_ropa");  // downloadable, never downloaded here
    EXPECT_TRUE(Visible(kError));
    EXPECT_EQ(Board(), nullptr);
    const auto reports = Lines("nonfatal.jsonl");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "No se pudo cargar el tema: c_ropa. El estado es: DescargaPendiente");
    EXPECT_EQ(Datos().datos().jugadasPropaganda, 0);
}

TEST_F(SoloTest, LoadErrorRetryOpensTheScreenAgainAndHomeLeavesForTheMenu) {
    Open("rapido", "1", "c_nada");
    engine::LogCapture log;
    // The refused load leaves the panel in place, which is why the retry button can still be
    // tapped further down.
    TapNode(kInicio);
    EXPECT_TRUE(log.Contains("'Menu'")) << "the menu does not exist yet: the load is refused and logged";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Sounds().size() >= 1u && Sounds().back() == "Sounds/BotonBeep");

    TapNode(kReintentar);
    ASSERT_EQ(opened.size(), 2u);
    UntilSetUp();
    EXPECT_TRUE(Visible(kError)) << "the same deck fails again";
}

// The retry reads the scene parameters again instead of keeping the first deck, so changing "tema"
// in between is enough to get a running game.
TEST_F(SoloTest, RetryAfterTheDeckBecameLoadableStartsTheGame) {
    Open("rapido", "1", "c_nada");
    ui::SceneParam::setParam("tema", "c_frutas");
    TapNode(kReintentar);
    UntilSetUp();
    EXPECT_FALSE(Visible(kError));
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_EQ(Lm()->cartasTema().size(), Board()->CardImages.size());
    // A 9 x 8 board has 72 cards, which makes 36 pairs, so a deck needs 36 pictures to fill it
    // without repeats.
    EXPECT_GE(Lm()->cartasTema().size(), 36u);
}

}  // namespace
}  // namespace solo_test
