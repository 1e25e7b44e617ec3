// The solo game screen driven headless: the end of a board, the results, pause and resume,
// restart and leaving, the displays and the time limit.
#include "tests/session/solo_fixture.h"

#include "engine/core/log.h"
#include "engine/render/scene_walk.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/image.h"
#include "ui/style.h"

#include <algorithm>

namespace solo_test {
namespace {

using session::enmEstadoJuego;

// Exact match at any position. Tests use it where other sounds may have played too; where nothing
// else may play, they compare the whole list.
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// No deck is passed to Open, so "c_animales" can only come from the level's definition. The set-up
// has already dealt the board when Open returns, which is why the state and the cards are read
// without running frames.
TEST_F(SoloTest, OpensOnTheLevelOfTheParametersAndDealsItsBoard) {
    Open("normal", "3");
    session::LevelManager& m = *Lm();
    EXPECT_EQ(m.EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_EQ(m.tipoJuego(), data::enmTipoJuego::Normal);
    EXPECT_EQ(m.codNivelLog(), 3);
    EXPECT_EQ(m.maxNiveles(), 10);
    EXPECT_EQ(m.tema, "c_animales");  // the level's own deck
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->Cards().size(), 4u);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Activo);
    // Boards are made next to the controller, which the hint button finds by name.
    EXPECT_EQ(Board()->node().parent(), m.node().parent());
    EXPECT_EQ(Board()->node().siblingIndex(), m.node().siblingIndex() + 1);
    EXPECT_NE(engine->FindNode("Tablero/Carta_0_0"), nullptr);
    EXPECT_NE(engine->FindNode("MainCanvas/SafeArea/Encabezado/Booster_Lupa"), nullptr);
    EXPECT_EQ(Display("Movimientos"), "0");
    EXPECT_EQ(Display("Puntos"), "0");

    const auto views = Events("screen_view");
    // One view for each opening of the screen; the assert also keeps the index below within range.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["params"]["screen_name"], "Progresivo");
    EXPECT_EQ(views[0]["params"]["screen_class"], "LevelManager");
}

// The deck's faces are decoded at the size the board's cards are drawn, not at the size of
// their files: large enough for a sharp card, small enough not to hold the whole art.
TEST_F(SoloTest, FacesAreDecodedNoSmallerThanTheirCardsAreDrawn) {
    // Nine rows of eight give 72 cards. The list has to be replaced before Open, because the
    // set-up deals from it.
    listaNiveles = Lista(1, {{"filas", 9}, {"columnas", 8}});
    Open("normal", "1");
    ASSERT_NE(Board(), nullptr);
    ASSERT_EQ(Board()->Cards().size(), 72u);
    for (const board::MemoryCard* card : Board()->Cards()) {
        const engine::Node* face = card->node().Find("Imagen");
        ASSERT_NE(face, nullptr);
        // The sprite's width goes through the node's transform as a horizontal vector, so the
        // length that comes out is its width in screen pixels with scale and rotation counted and
        // position left out.
        const float drawn = engine::NodeToScreen(*engine, *face)
                                .ApplyVector({face->GetComponent<engine::SpriteRenderer>()->size().x, 0})
                                .Length();
        ASSERT_NE(card->imagen, nullptr);
        // One pixel of slack allows for rounding between the drawn width and the whole-pixel width
        // of the decoded image.
        EXPECT_GE(static_cast<float>(card->imagen->width()), drawn - 1) << card->node().name();
        EXPECT_LT(card->imagen->width(), 256) << "the file's own size: the faces were not shrunk";
    }
}

// Only "normal" and "vs" have a type of their own; an unknown or empty text falls back to the
// quick game. A progressive level keeps its number as its code, while the other types add 10000,
// so board 2 becomes 10002 and cannot collide with level 2.
TEST_F(SoloTest, GameTypeFromTJuego) {
    struct Case {
        const char* tJuego;
        data::enmTipoJuego tipo;
        int jugadores;
        int codigo;  // of board / level 2
    };
    for (const Case& c : {Case{"normal", data::enmTipoJuego::Normal, 1, 2},
                          Case{"rapido", data::enmTipoJuego::JuegoRapido, 1, 10002},
                          Case{"vs", data::enmTipoJuego::Multiplayer, 2, 10002},
                          Case{"cualquiera", data::enmTipoJuego::JuegoRapido, 1, 10002},
                          Case{"", data::enmTipoJuego::JuegoRapido, 1, 10002}}) {
        SCOPED_TRACE(c.tJuego);
        // The same deck is passed in each case, so the last check can tell the sources apart:
        // "normal" ignores "c_frutas" and plays the deck of its definition.
        Open(c.tJuego, "2", "c_frutas");
        EXPECT_EQ(Lm()->tipoJuego(), c.tipo);
        EXPECT_EQ(Lm()->cantJugadores(), c.jugadores);
        EXPECT_EQ(Board()->Jugadores, c.jugadores);
        EXPECT_EQ(Lm()->codNivelLog(), c.codigo);
        // Only progressive levels take their deck from the definition.
        EXPECT_EQ(Lm()->tema, c.tipo == data::enmTipoJuego::Normal ? "c_animales" : "c_frutas");
    }
}

// The 900 points already include the bonus of 300, so the panel splits them into 600 and 300. The
// 45 seconds earn another 380, and 600 + 300 + 380 gives the total of 1280. That one total must
// reach the header, the stored best score and the level_end event alike.
TEST_F(SoloTest, LevelThreeOfTenEndsWithTwoStarsAndTheFiguresOfItsScore) {
    Open("normal", "3");
    FinishWith(900, 300, 45.0f, 14);
    ASSERT_TRUE(Visible(kResultados));
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Terminado);
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Cifras/Puntos/Valor"), "600");
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Cifras/Bonus/Valor"), "300");
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Cifras/Tiempo/Valor"), "380");
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Cifras/Total/Valor"), "1280");
    EXPECT_EQ(Display("Puntos"), "1280");
    EXPECT_TRUE(Visible("MainCanvas/UIGameOver/Caja/Botones/BotonSiguiente"));
    // The stars come in after the panel does. The wait lets both earned ones appear, and it also
    // gives the check that the third stays hidden its meaning.
    RunSeconds(0.7);
    EXPECT_TRUE(Visible("MainCanvas/UIGameOver/Caja/Estrellas/Estrella1"));
    EXPECT_TRUE(Visible("MainCanvas/UIGameOver/Caja/Estrellas/Estrella2"));
    EXPECT_FALSE(Visible("MainCanvas/UIGameOver/Caja/Estrellas/Estrella3"));

    const data::DatosNiveles* record = Datos().Niveles(3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Datos().MejorPuntaje(3), 1280);
    const auto ends = Events("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["params"]["level"], 3);
    EXPECT_EQ(ends[0]["params"]["score"], 1280);
    EXPECT_EQ(ends[0]["params"]["Stars"], 2);
    EXPECT_EQ(ends[0]["params"]["Moves"], 14);
}

// Level 9 still has level 10 after it, level 10 is the last of ten, and a quick game offers no
// next board whatever its number.
TEST_F(SoloTest, NextButtonOnlyForAProgressiveLevelWithALevelAfterIt) {
    struct Case {
        const char* tJuego;
        const char* nivel;
        bool siguiente;
    };
    for (const Case& c : {Case{"normal", "9", true}, Case{"normal", "10", false}, Case{"rapido", "4", false}}) {
        SCOPED_TRACE(std::string(c.tJuego) + " " + c.nivel);
        Open(c.tJuego, c.nivel);
        FinishWith(900, 300, 45.0f);
        EXPECT_EQ(Visible("MainCanvas/UIGameOver/Caja/Botones/BotonSiguiente"), c.siguiente);
    }
}

// This game is played through the cards instead of being ended by FinishWith, so its score is not
// known beforehand; the stored best is compared with the total on the panel. The record goes under
// 10000 + 4, and progressive level 4 must stay without one.
TEST_F(SoloTest, QuickGameOnBoardFourPlayedToTheEndRecordsLevelCode10004) {
    Open("rapido", "4");
    PlayAllPairs();
    ASSERT_TRUE(Visible(kResultados));
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Terminado);
    EXPECT_EQ(Display("Movimientos"), "2");
    EXPECT_FALSE(Visible("MainCanvas/UIGameOver/Caja/Botones/BotonSiguiente"));
    const data::DatosNiveles* record = Datos().Niveles(10004);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Datos().MejorPuntaje(10004), std::stoi(Text("MainCanvas/UIGameOver/Caja/Cifras/Total/Valor")));
    EXPECT_EQ(Display("Puntos"), Text("MainCanvas/UIGameOver/Caja/Cifras/Total/Valor"));
    EXPECT_EQ(Datos().Niveles(4), nullptr);
}

// The game played here is worth 1280. A stored best of 1279 is beaten by one point, while an equal
// 1280 is no record: it gets the ordinary winning sound and no mark. The stored value afterwards
// is the larger of the two.
TEST_F(SoloTest, BestScoreDecidesTheSoundAndTheRecordMark) {
    struct Case {
        int mejor;  // 0: never finished
        const char* sonido;
        bool record;
    };
    for (const Case& c : {Case{0, "Sounds/MejorPuntaje", true}, Case{1279, "Sounds/MejorPuntaje", true},
                          Case{1280, "Sounds/Gana", false}, Case{1500, "Sounds/Gana", false}}) {
        SCOPED_TRACE(c.mejor);
        // Clears the record left by the pass before; without this, the 1280 already stored would
        // turn the later cases into ties. The new best has to be stored before the game ends, as
        // it is compared then.
        Datos().DeleteDatos();
        if (c.mejor > 0) Datos().FinNivel(3, c.mejor, 1, 10);
        Open("normal", "3");
        FinishWith(900, 300, 45.0f);
        EXPECT_TRUE(Has(Sounds(), c.sonido)) << "sounds: " << ::testing::PrintToString(Sounds());
        EXPECT_EQ(Visible("MainCanvas/UIGameOver/Caja/NuevoRecord"), c.record);
        EXPECT_EQ(Datos().MejorPuntaje(3), std::max(c.mejor, 1280));
    }
}

// Pausing changes three things together: the game state, the time scale and the board's own state.
// Resuming has to restore all three, or the cards would stay dead or the clock would stand still.
TEST_F(SoloTest, PauseThenBackKeyResumesWithTheButtonSound) {
    Open("normal", "1");
    TapNode("MainCanvas/SafeArea/Encabezado/BotonPausa");
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Pausado);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_TRUE(Visible(kPausa));
    EXPECT_TRUE(Has(Sounds(), "Sounds/BotonBeep"));
    EXPECT_EQ(Events("OpenPause").size(), 1u);

    // Empties the list of the pause button's beep, so the exact comparison below sees only what
    // resuming plays.
    engine->audio().ClearPlayed();
    engine->input().PushBack();
    engine->Frame();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Activo);
    EXPECT_FALSE(Visible(kPausa));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sounds/BotonBeep"});
}

// The back key is silent when it pauses but beeps when it resumes, as the test above shows. Once
// the game is Terminado it must change neither the state, the time scale nor the panels.
TEST_F(SoloTest, BackKeyPausesWithoutSoundAndDoesNothingOnTheResults) {
    Open("normal", "1");
    engine->input().PushBack();
    engine->Frame();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Pausado);
    EXPECT_TRUE(Visible(kPausa));
    EXPECT_FALSE(Has(Sounds(), "Sounds/BotonBeep"));
    TapNode("MainCanvas/UIPauseGame/Caja/BotonContinuar");
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);

    FinishWith(900, 300, 45.0f);
    engine->audio().ClearPlayed();
    engine->input().PushBack();
    engine->Frame();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Terminado);
    EXPECT_FALSE(Visible(kPausa));
    EXPECT_TRUE(Visible(kResultados));
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SoloTest, PauseButtonToggles) {
    Open("normal", "1");
    // Pausa is a toggle: called during play it pauses, called while paused it resumes.
    Lm()->Pausa();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Pausado);
    Lm()->Pausa();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_FALSE(Visible(kPausa));
    EXPECT_EQ(engine->time().timeScale, 1.0f);
}

// The rotation timer counts down while the game clock counts up, so after one second the first is
// one lower and the second one higher. Frames go on running during the pause, yet both values must
// stay exactly equal, not merely near, because no scaled time passes.
TEST_F(SoloTest, PausedGameFreezesTimeAndModifiers) {
    listaNiveles = Lista(10, {{"RotGrados", 90}, {"RotSegundos", 5}});
    Open("normal", "1");
    const float rot = Lm()->modificadores()._rotarTiempo;
    const float t0 = Lm()->TiempoSegundos;
    RunSeconds(1);
    EXPECT_NEAR(Lm()->modificadores()._rotarTiempo, rot - 1, 0.05f);
    EXPECT_NEAR(Lm()->TiempoSegundos, t0 + 1, 0.05f);
    Lm()->Pausa();
    const float frozenRot = Lm()->modificadores()._rotarTiempo;
    const float frozen = Lm()->TiempoSegundos;
    RunSeconds(2);
    EXPECT_EQ(Lm()->modificadores()._rotarTiempo, frozenRot);
    EXPECT_EQ(Lm()->TiempoSegundos, frozen);
    Lm()->Continuar();
    // The countdown had already lost a second before the pause, so five more run past its end. By
    // then the board is either still turning or already resting at a new angle, and the check
    // accepts both.
    RunSeconds(5);
    EXPECT_TRUE(Lm()->modificadores()._isMoving || Board()->node().localRotation() != 0.0f);
}

// Restart, from the pause panel during play or from the results: the same level again.
class RestartTest : public SoloTest, public ::testing::WithParamInterface<bool> {};

// Leaving a game in progress raises the play counter by one and sends RestartLevel. From the
// results neither happens, since the finished game was counted when it ended.
TEST_P(RestartTest, FromPauseCountsAndReportsButFromTheResultsDoesNeither) {
    const bool desdeResultados = GetParam();
    Open("normal", "5");
    int propaganda = 0;
    if (desdeResultados) {
        FinishWith(900, 300, 45.0f);
        // Taken after the game ends and before the tap, so the difference checked below holds only
        // what the restart itself adds.
        propaganda = Datos().datos().jugadasPropaganda;  // a finished game counts on its own
        TapNode("MainCanvas/UIGameOver/Caja/Botones/BotonReintentar");
    } else {
        Lm()->Pausa();
        TapNode("MainCanvas/UIPauseGame/Caja/BotonReintentar");
    }
    EXPECT_EQ(opened.size(), 2u) << "the screen opens again";
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    const auto restarts = Events("RestartLevel");
    ASSERT_EQ(restarts.size(), desdeResultados ? 0u : 1u);
    if (!restarts.empty()) {
        EXPECT_EQ(restarts[0]["params"]["level"], 5);
    }
    EXPECT_EQ(Datos().datos().jugadasPropaganda - propaganda, desdeResultados ? 0 : 1);
    // The reopened screen needs its set-up to finish before its level and state can be read.
    UntilSetUp();
    EXPECT_EQ(Lm()->codNivelLog(), 5);
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
}

INSTANTIATE_TEST_SUITE_P(Solo, RestartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Results" : "Pause"; });

// Quitting from the pause panel sends the event, counts the game and sets the time scale back to 1
// before the menu is asked for. As that load is refused, the same game goes on, and the test can
// finish it and leave a second time from the results.
TEST_F(SoloTest, MainMenuFromPauseReportsQuitLevelAndTheGameStaysUntilTheMenuExists) {
    Open("rapido", "3");
    Lm()->Pausa();
    engine::LogCapture log;
    TapNode("MainCanvas/UIPauseGame/Caja/BotonMenu");
    const auto quits = Events("QuitLevel");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["params"]["level"], 10003);
    EXPECT_EQ(Datos().datos().jugadasPropaganda, 1);
    EXPECT_TRUE(log.Contains("'Menu'"));
    EXPECT_EQ(engine->screens().currentName(), "Progresivo");
    EXPECT_EQ(engine->time().timeScale, 1.0f);

    FinishWith(900, 300, 45.0f);
    // Finishing the game counts too, so the value is read again here, before the second way out.
    const int propaganda = Datos().datos().jugadasPropaganda;
    TapNode("MainCanvas/UIGameOver/Caja/Botones/BotonMenu");
    EXPECT_EQ(Events("QuitLevel").size(), 1u) << "leaving from the results is no quit";
    EXPECT_EQ(Datos().datos().jugadasPropaganda, propaganda);
}

// The next level travels as the "nivel" parameter, written as text, and the screen then opens
// again and reads it like any other start.
TEST_F(SoloTest, NextLevelOpensTheLevelAfter) {
    Open("normal", "4");
    FinishWith(900, 300, 45.0f);
    TapNode("MainCanvas/UIGameOver/Caja/Botones/BotonSiguiente");
    EXPECT_EQ(ui::SceneParam::getParam("nivel"), "5");
    UntilSetUp();
    EXPECT_EQ(Lm()->codNivelLog(), 5);
    EXPECT_EQ(opened.size(), 2u);
}

// Seconds are cut off, not rounded: 59.9 shows 00:59 and 75.5 shows 01:15. Minutes do not roll
// over into hours, so 6000 seconds show as 100:00.
TEST_F(SoloTest, TimeDisplayCountsWholeSecondsOfTheSideToMove) {
    Open("normal", "1");
    board::TableroFichas& t = *Board();
    t.Estado = board::enmEstadoTablero::Inactivo;  // holds the board's own clock still
    struct Case {
        float segundos;
        const char* texto;
    };
    for (const Case& c : {Case{1.0f, "00:01"}, Case{59.9f, "00:59"}, Case{60.0f, "01:00"}, Case{75.5f, "01:15"},
                          Case{6000.0f, "100:00"}}) {
        t.Jugador[0].Tiempo = c.segundos;
        engine->Frame();
        EXPECT_EQ(Display("Tiempo"), c.texto) << c.segundos;
    }
}

TEST_F(SoloTest, TheClockTurnsInTheFrameItsSecondComesAndTheLoopSleepsToTheNextOne) {
    Open("normal", "1");
    RunSeconds(1.0);  // the deal
    board::TableroFichas& t = *Board();
    ASSERT_NE(t.Estado, board::enmEstadoTablero::Inactivo);
    // Long frames, as when the window sleeps between the clock's seconds.
    static_cast<engine::HeadlessBackend&>(engine->backend()).SetStep(0.4f);
    // A step of 0.4 takes the clock from 0.9 to 1.3, past its first whole second. The display must
    // therefore be refreshed after the board has moved its clock in that frame; the other way
    // round, it would still show 00:00.
    t.Jugador[0].Tiempo = 0.9f;
    engine->Frame();
    EXPECT_NEAR(t.Jugador[0].Tiempo, 1.3f, 1e-4f);
    EXPECT_EQ(Display("Tiempo"), "00:01") << "shown in the frame its second came, not a frame later";
    engine->Frame();  // nothing new to show
    EXPECT_EQ(Display("Tiempo"), "00:01");
    ASSERT_TRUE(engine->idleWait().has_value());
    // The second frame brings the clock to 1.7, which leaves 0.3 until the display has to change
    // at 2.0.
    EXPECT_NEAR(*engine->idleWait(), 0.3, 1e-3) << "asleep until the clock's next second";
    static_cast<engine::HeadlessBackend&>(engine->backend()).SetStep(1.0f / 30);
}

TEST_F(SoloTest, AMissPlaysTheErrorSoundAndAPairDoesNot) {
    Open("normal", "3");
    RunSeconds(1.0);  // the deal
    std::map<int, std::vector<board::MemoryCard*>> pairs;
    // Cards with the same codigo match. One card from each group makes a miss, and both cards of
    // one group make a pair.
    for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
    ASSERT_EQ(pairs.size(), 2u);
    auto first = pairs.begin(), second = std::next(first);
    engine->audio().ClearPlayed();
    TapCard(*first->second[0]);
    TapCard(*second->second[0]);
    RunSeconds(0.5);
    auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sounds/Error"), 1) << ::testing::PrintToString(sounds);
    EXPECT_EQ(first->second[0]->aspecto(), board::MemoryCard::Aspecto::Fallo);
    // Gives the missed cards time to turn back, since the first of them is tapped again for the
    // pair.
    RunSeconds(0.8);
    engine->audio().ClearPlayed();
    TapCard(*first->second[0]);
    TapCard(*first->second[1]);
    RunSeconds(0.5);
    sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sounds/Error"), 0);
    EXPECT_EQ(first->second[1]->aspecto(), board::MemoryCard::Aspecto::Encontrada);
    EXPECT_EQ(first->second[1]->colorAspecto(), ui::style().colors.cardFound);
}

// The values are written straight to the player without any move being played, so one frame shows
// that the displays read the board's own figures.
TEST_F(SoloTest, DisplaysFollowTheMovesAndPoints) {
    Open("normal", "1");
    Board()->Jugador[0].Movimientos = 7;
    Board()->Jugador[0].Puntos = 350;
    engine->Frame();
    EXPECT_EQ(Display("Movimientos"), "7");
    EXPECT_EQ(Display("Puntos"), "350");
}

TEST_F(SoloTest, TimeLimitShowsTheResultsWithoutFiguresAndRecordsNothing) {
    // Has to be set before Open. The run of 2.2 seconds then ends just past the limit of 2.
    tiempoLimite = 2;
    Open("normal", "2");
    RunSeconds(2.2);
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Terminado);
    EXPECT_EQ(Board()->Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_TRUE(Visible(kResultados));
    EXPECT_FALSE(Visible("MainCanvas/UIGameOver/Caja/Cifras"));
    EXPECT_FALSE(Visible("MainCanvas/UIGameOver/Caja/Botones/BotonSiguiente"));
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Titulo"), "¡Se acabó el tiempo!");
    // In a won game the stars are out within 0.7 seconds, so after a full second their absence is
    // real and not just a delay.
    RunSeconds(1);
    EXPECT_FALSE(Visible("MainCanvas/UIGameOver/Caja/Estrellas/Estrella1"));
    EXPECT_EQ(Datos().Niveles(2), nullptr);
    EXPECT_TRUE(Events("level_end").empty());
}

// Both codes are looked up because neither may be written: 10002 is the code this screen gives
// board 2 in a "vs" game, and nothing may appear under 20002 either.
TEST_F(SoloTest, VersusOnTheSoloScreenScoresShowsAndRecordsNothing) {
    Open("vs", "2");
    PlayAllPairs();
    EXPECT_FALSE(Visible(kResultados));
    EXPECT_EQ(Datos().Niveles(10002), nullptr);
    EXPECT_EQ(Datos().Niveles(20002), nullptr);
    EXPECT_TRUE(Events("level_end").empty());
}

}  // namespace
}  // namespace solo_test
