/*
 * Plays the local game for two sides on its screen, from the deal and the countdown through turns,
 * pause and leaving to the results. A test opens a board by its number in the quick list, drives
 * it by taps, clicks and the back key, and reads the outcome from the controller, the board, the
 * node tree and the recorded sounds and events. Order matters: after Open the game is still before
 * play and UntilDealt must run before the cards are looked at, while Play goes on until cards can
 * be turned. Side 0 is blue, shown as Jugador1, and side 1 is red, shown as Jugador2.
 */
#include "engine/audio/audio_source.h"
#include "platform/i18n/localization.h"
#include "shell/sound_manager.h"
#include "session/versus_art.h"
#include "tests/session/versus_fixture.h"

namespace {

using session::enmEstadoJuego;
using session::LevelManagerVs;
using versus_test::VersusTest;

// Ends in a slash so that a test can append the rest of the path. It is a plain pointer, so
// callers wrap it in std::string before adding a literal.
constexpr const char* kHeader = "MainCanvas/SafeArea/Encabezado/Marcadores/";

// Looks expected texts up by key, so the tests compare with the language in use instead of fixed
// wording.
std::string Text(const std::string& key) { return i18n::Localization::Instance().Text(key); }

TEST_F(VersusTest, DealsTheBoardOfTheQuickListForTwoSidesBesideTheController) {
    Play("2");
    board::TableroFichas& t = Tablero();
    EXPECT_EQ(Lm()->columnas(), 4);
    EXPECT_EQ(Lm()->filas(), 4);
    // The logged code is 20000 plus the number of the board in the list: board 2 gives 20002.
    EXPECT_EQ(Lm()->_codNivelLog(), 20002);
    EXPECT_EQ(Lm()->tema(), "c_animales");
    EXPECT_EQ(t.Jugadores, 2);
    EXPECT_EQ(t.Jugador.size(), 2u);
    EXPECT_EQ(t.Cards().size(), 16u);
    EXPECT_FALSE(t.QuitaParesEncontrados);
    EXPECT_FALSE(t.MostrarCartaNoGirada);
    EXPECT_EQ(t.node().parent(), Lm()->node().parent());
    // The board is a sibling of the controller and comes directly after it, not a child of it.
    EXPECT_EQ(t.node().siblingIndex(), Lm()->node().siblingIndex() + 1);
    EXPECT_EQ(Events("screen_view").size(), 1u);
    // EXPECT does not stop the test, so at() is used: with no event it throws instead of reading
    // past the end.
    EXPECT_EQ(Events("screen_view").at(0)["params"],
              nlohmann::json({{"screen_name", "JuegoMultijugador"}, {"screen_class", "LevelManagerVs"}}));
}

TEST_F(VersusTest, ALayoutTemplateKeepsItsFixedCellsAndItsGaps) {
    Play("14");  // 6 x 5 with empty cells
    ASSERT_EQ(Lm()->columnas(), 6);
    // One entry for each cell, six to a row: -1 stays empty and 99 takes a card. The rows hold 2,
    // 4, 6, 4 and 2 cards, 18 in all, an even number as pairs need.
    const std::vector<int> plantilla = {-1, -1, 99, 99, -1, -1, -1, 99, 99, 99, 99, -1, 99, 99, 99,
                                        99, 99, 99, -1, 99, 99, 99, 99, -1, -1, -1, 99, 99, -1, -1};
    int cartas = 0;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        // The list starts with the top row while board rows count from the bottom. Entry 0 is cell
        // [0, 4], entry 8 is [2, 3] and entry 29 is [5, 0].
        const int c = static_cast<int>(i) % 6, r = 4 - static_cast<int>(i) / 6;
        const bool vacia = plantilla[i] < 0;
        EXPECT_EQ(Tablero().cardBoard(c, r) == nullptr, vacia) << "cell [" << c << ", " << r << "]";
        cartas += vacia ? 0 : 1;
    }
    EXPECT_EQ(Tablero().Cards().size(), static_cast<std::size_t>(cartas));
}

TEST_F(VersusTest, TheCountdownHoldsTheBoardForThreeSecondsAndTheBackKeyDoesNothing) {
    Open("2");
    UntilDealt();
    EXPECT_TRUE(Shown("MainCanvas/ContadorPanel"));
    // The panel is up as soon as the cards are dealt, but its number waits for kEsperaContador to
    // pass; 0.4 s later it must be showing.
    EXPECT_FALSE(Shown("MainCanvas/ContadorPanel/ContadorTiempo"));
    EXPECT_EQ(Tablero().Estado, board::enmEstadoTablero::Inactivo);

    RunSeconds(0.4);
    EXPECT_TRUE(Shown("MainCanvas/ContadorPanel/ContadorJugador1"));
    EXPECT_TRUE(Shown("MainCanvas/ContadorPanel/ContadorTiempo"));
    EXPECT_FALSE(Shown("MainCanvas/ContadorPanel/ContadorJugador2"));
    EXPECT_EQ(TextOf("MainCanvas/ContadorPanel/ContadorTiempo/Numero"), "3");

    // Forgets the sounds of the opening, so that the beep count below belongs to the back key
    // alone.
    engine->audio().ClearPlayed();
    Back();
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::PreActivo);
    EXPECT_FALSE(Shown("MainCanvas/UIPauseGame"));
    // A pause would set the time scale to 0, so a scale still at 1 shows that the key did not
    // freeze the countdown halfway.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(ButtonBeeps(), 0);
    Click("MainCanvas/SafeArea/Encabezado/BotonPausa");  // nor does the pause button
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::PreActivo);
    EXPECT_FALSE(Shown("MainCanvas/UIPauseGame"));

    // A touch on the board during the countdown turns nothing either.
    Tap(*Tablero().Cards().front());
    EXPECT_FALSE(Tablero().Cards().front()->isTurned);

    while (Lm()->EstadoJuego() == enmEstadoJuego::PreActivo && engine->time().scaledTime < dealtAt + 4) engine->Frame();
    // Measured in scaled time from the end of the deal: the wait before the number plus the
    // countdown itself. The 0.05 s allows for the state changing on a frame, not at the exact
    // instant. The loop above gives up after 4 s, so a countdown that sticks fails here instead of
    // hanging the run.
    EXPECT_NEAR(engine->time().scaledTime - dealtAt,
                LevelManagerVs::kEsperaContador + LevelManagerVs::kDuracionContador, 0.05);
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Activo);
    // Game and board have separate states and must open together; a board left Inactivo would
    // ignore taps in a running game.
    EXPECT_EQ(Tablero().Estado, board::enmEstadoTablero::Activo);
    EXPECT_FALSE(Shown("MainCanvas/ContadorPanel"));
    EXPECT_TRUE(log.Contains("Juego nuevo iniciado"));
}

TEST_F(VersusTest, TheGameLoopPlaysAndTheCountdownTicksEachNumberThenGoes) {
    Open("2");
    const auto& music = *shell::SoundManager::Instance().musicSource();
    // Must be an ASSERT: the next line dereferences the clip.
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name(), "Music/game");
    EXPECT_TRUE(music.isPlaying());
    UntilDealt();
    engine->audio().ClearPlayed();
    const auto count = [this](const std::string& clip) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : engine->audio().played()) n += p.clip == clip;
        return n;
    };
    while (Lm()->EstadoJuego() == enmEstadoJuego::PreActivo && engine->time().scaledTime < dealtAt + 4) engine->Frame();
    // The last sound comes as play starts, which is where the loop stops, so a little more time is
    // run before counting.
    RunSeconds(0.1);
    // One tick for each number shown, counting down from 3, and the closing sound once.
    EXPECT_EQ(count("Sounds/CuentaTick"), 3);
    EXPECT_EQ(count("Sounds/CuentaGo"), 1) << "as the board opens";
}

TEST_F(VersusTest, TheSidesShowTheDrawnPlayersOfThePackedArt) {
    Open("2");
    UntilDealt();
    // The packed pictures, not the stand-in figures drawn in code ("jugador_activo_256").
    EXPECT_EQ(Lm()->jugadorActivo->name(), "jugador_activo");
    EXPECT_EQ(Lm()->jugadorInactivo->name(), "jugador_inactivo");
    EXPECT_EQ(Lm()->jugadorActivo->width(), 256);
}

TEST_F(VersusTest, EveryChangeOfTurnButTheFirstPlaysTheTurnSoundAndMovesTheOverlay) {
    Open("2");
    UntilDealt();
    // The first turn, blue's, is shown as the board is dealt, without a sound.
    EXPECT_EQ(Lm()->turnoJugador(), 0);
    // The first turn is already used up at the deal. Were the flag still set, the first real
    // change of turn would pass in silence.
    EXPECT_FALSE(Lm()->primerTurno());
    EXPECT_EQ(Plays(Lm()->AudioError), 0);
    // FondoInactivo dims the side that waits, so it is hidden for blue and shown for red while
    // blue is to move.
    EXPECT_FALSE(Shown(std::string(kHeader) + "Jugador1/FondoInactivo"));
    EXPECT_TRUE(Shown(std::string(kHeader) + "Jugador2/FondoInactivo"));
    EXPECT_EQ(Lm()->IconoActivo[0]->sprite(), Lm()->jugadorActivo);
    EXPECT_EQ(Lm()->IconoActivo[1]->sprite(), Lm()->jugadorInactivo);

    // Cards ignore taps until the countdown ends, so pairs can be tried only once the game is
    // Activo. The frame limit keeps a stuck countdown from looping forever.
    for (int i = 0; i < 120 && Lm()->EstadoJuego() != enmEstadoJuego::Activo; ++i) engine->Frame();
    FindPair();  // a pair keeps the turn
    EXPECT_EQ(Lm()->turnoJugador(), 0);
    EXPECT_EQ(Plays(Lm()->AudioError), 0);

    Miss();
    EXPECT_EQ(Lm()->turnoJugador(), 1);
    // The count is not cleared between turns: it stays 0 after the pair, is 1 after the first miss
    // and 2 after the second.
    EXPECT_EQ(Plays(Lm()->AudioError), 1);
    EXPECT_TRUE(Shown(std::string(kHeader) + "Jugador1/FondoInactivo"));
    EXPECT_FALSE(Shown(std::string(kHeader) + "Jugador2/FondoInactivo"));
    EXPECT_EQ(Lm()->IconoActivo[0]->sprite(), Lm()->jugadorInactivo);
    EXPECT_EQ(Lm()->IconoActivo[1]->sprite(), Lm()->jugadorActivo);
    EXPECT_EQ(TextOf("MainCanvas/SafeArea/Turno/Texto"), Text("Versus.TurnoRojo"));

    Miss();
    EXPECT_EQ(Lm()->turnoJugador(), 0);
    EXPECT_EQ(Plays(Lm()->AudioError), 2);
    EXPECT_EQ(TextOf("MainCanvas/SafeArea/Turno/Texto"), Text("Versus.TurnoAzul"));
}

TEST_F(VersusTest, TheDealIsOverBeforePlayAndFoundPairsTakeTheFindersColour) {
    Open("2");
    UntilDealt();
    const auto cards = Tablero().Cards();
    // Only some card need still be on its way at this moment; by the start of play none may be.
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](const auto* c) { return c->repartiendo(); }));
    for (int i = 0; i < 200 && Lm()->EstadoJuego() != enmEstadoJuego::Activo; ++i) engine->Frame();
    for (const board::MemoryCard* card : cards) {
        EXPECT_FALSE(card->repartiendo()) << card->node().name();
        // The deal moves the picture inside the card, not the card's node, so the picture must end
        // exactly at the card's origin.
        EXPECT_EQ(card->node().Find("Imagen")->localPosition(), (engine::Vec3{0, 0, 0})) << card->node().name();
    }
    // One pair for each side. A pair keeps the turn, so blue has to miss before red can find one,
    // which gives the sound check at the end a miss to judge.
    PlayOut(1, 1);
    std::map<int, int> found;  // side -> cards
    for (const board::MemoryCard* card : Tablero().Cards()) {
        if (!card->matchFound) continue;
        ++found[card->ladoPareja()];
        EXPECT_EQ(card->aspecto(), board::MemoryCard::Aspecto::Encontrada);
        EXPECT_EQ(card->colorAspecto(), session::colores_vs::Lado(card->ladoPareja())) << card->node().name();
    }
    // Comparing whole maps also catches a found card credited to a side other than 0 or 1, which
    // would add a third entry.
    EXPECT_EQ(found, (std::map<int, int>{{0, 2}, {1, 2}}));
    const auto& played = engine->audio().played();
    EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const auto& p) { return p.clip == "Sounds/Error"; }))
        << "a versus miss keeps its turn-change sound only";
}

TEST_F(VersusTest, OnlyTheScoreOfTheSideToMoveIsRefreshed) {
    Play("2");
    FindPair();
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador1/Puntos"), "1");
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador2/Puntos"), "0");

    // Writes the score behind the game's back. Red's text stays at 0 while blue is to move and
    // jumps to 7 once the miss hands red the turn.
    Tablero().Jugador[1].Puntos = 7;  // not red's turn: its text waits
    RunFrames(2);
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador2/Puntos"), "0");
    Miss();
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador2/Puntos"), "7");
    EXPECT_EQ(Lm()->_puntosActual()[1], 7);
}

// A final score in pairs with the verdict it must give. The name becomes the test's suffix, key is
// both the verdict and the key of the title text, and player1 and player2 are compared letter for
// letter with the exposed state.
struct Veredicto {
    const char* name;
    int azul, rojo;
    const char* key;
    const char* player1;
    const char* player2;
};

// VersusTest is a plain fixture without parameters, so the parameter interface is added as a
// second base, as TEST_P requires.
class VersusVerdictTest : public VersusTest, public testing::WithParamInterface<Veredicto> {};

TEST_P(VersusVerdictTest, TheEndOfTheBoardShowsTheVerdictAndRecordsTheGame) {
    const Veredicto& v = GetParam();
    // Read before the board is played, so that the later check sees exactly one more game.
    const int jugadas = Progreso().cantJugadasTot;
    Play("2");  // 8 pairs
    // The two scores must add up to the 8 pairs of the board, or it would not end.
    PlayOut(v.azul, v.rojo);

    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Terminado);
    ASSERT_TRUE(Shown("MainCanvas/UIGameOverVs"));
    EXPECT_EQ(Resultados().veredicto(), v.key);
    EXPECT_EQ(TextOf("MainCanvas/UIGameOverVs/Caja/Titulo"), Text(v.key));
    EXPECT_EQ(TextOf("MainCanvas/UIGameOverVs/Caja/Jugador1/Puntos"), std::to_string(v.azul));
    EXPECT_EQ(TextOf("MainCanvas/UIGameOverVs/Caja/Jugador2/Puntos"), std::to_string(v.rojo));
    nlohmann::json state;
    Resultados().ExposeState(state);
    EXPECT_EQ(state["Player1"], v.player1);
    EXPECT_EQ(state["Player2"], v.player2);
    // During play a side's text is refreshed on its own turn; at the end both must show the final
    // score, whoever found the last pair.
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador1/Puntos"), std::to_string(v.azul));
    EXPECT_EQ(TextOf(std::string(kHeader) + "Jugador2/Puntos"), std::to_string(v.rojo));

    EXPECT_EQ(Plays(Lm()->AudioGana), 1);
    EXPECT_EQ(Progreso().cantJugadasTot, jugadas + 1);
    ASSERT_EQ(Events("level_end_vs_local").size(), 1u);
    // This event carries the code as text, while the pause events carry it as a number in "level";
    // a JSON comparison tells the two apart.
    EXPECT_EQ(Events("level_end_vs_local")[0]["params"]["level_name"], "20002");

    // The results take no back key.
    Back();
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Terminado);
    EXPECT_FALSE(Shown("MainCanvas/UIPauseGame"));
}

// Each row shares out 8 pairs: 5 + 3, 3 + 5 and 4 + 4. In a tie both sides count as winners.
INSTANTIATE_TEST_SUITE_P(Scores, VersusVerdictTest,
                         testing::Values(Veredicto{"BlueWins", 5, 3, "GameOverVs.BlueWin", "Win", "Loose"},
                                         Veredicto{"RedWins", 3, 5, "GameOverVs.RedWin", "Loose", "Win"},
                                         Veredicto{"Tie", 4, 4, "GameOverVs.Tie", "Win", "Win"}),
                         [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(VersusTest, BoardThreeIsReportedAsTwentyThousandAndThree) {
    Play("3");  // 10 pairs
    // 6 + 4 uses up the 10 pairs, so the board ends and the event is sent.
    PlayOut(6, 4);
    ASSERT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Terminado);
    ASSERT_EQ(Events("level_end_vs_local").size(), 1u);
    EXPECT_EQ(Events("level_end_vs_local")[0]["params"]["level_name"], "20003");
}

TEST_F(VersusTest, BackKeyPausesWithoutTheButtonSoundAndResumesWithIt) {
    Play("2");
    Back();
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Pausado);
    EXPECT_EQ(Tablero().Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(Shown("MainCanvas/UIPauseGame"));
    EXPECT_EQ(ButtonBeeps(), 0);
    EXPECT_EQ(Events("OpenPause").size(), 1u);

    // Compared for exact equality after 30 frames: a paused clock may not creep at all.
    const float tiempo = Lm()->TiempoSegundos();
    RunFrames(30);
    EXPECT_EQ(Lm()->TiempoSegundos(), tiempo);

    Back();
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Activo);
    EXPECT_EQ(Tablero().Estado, board::enmEstadoTablero::Activo);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(Shown("MainCanvas/UIPauseGame"));
    // The key that opened the pause was silent, so this one beep comes from resuming.
    EXPECT_EQ(ButtonBeeps(), 1);
    RunFrames(3);
    EXPECT_GT(Lm()->TiempoSegundos(), tiempo);
}

TEST_F(VersusTest, ThePauseButtonTogglesWithTheButtonSound) {
    Play("2");
    Click("MainCanvas/SafeArea/Encabezado/BotonPausa");
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Pausado);
    EXPECT_EQ(ButtonBeeps(), 1);
    Click("MainCanvas/UIPauseGame/Caja/BotonContinuar");
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Activo);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(ButtonBeeps(), 2);
}

// One way out of the pause panel: boton is the last part of the button's path and evento the
// analytics event it must send.
struct Salida {
    const char* name;
    const char* boton;
    const char* evento;
};

class VersusLeaveFromPauseTest : public VersusTest, public testing::WithParamInterface<Salida> {};

TEST_P(VersusLeaveFromPauseTest, CountsTheGameAndSendsTheEventWithTheLevelCode) {
    Play("3");
    // Taken after the game has started, so the extra one counted below comes from leaving.
    const int propaganda = Progreso().jugadasPropaganda;
    Back();
    Click(std::string("MainCanvas/UIPauseGame/Caja/") + GetParam().boton);
    RunFrames(1);
    // The pause had set the scale to 0. It must be back at 1 on leaving, or scaled time would
    // stand still on the next screen.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(Progreso().jugadasPropaganda, propaganda + 1);
    ASSERT_EQ(Events(GetParam().evento).size(), 1u);
    EXPECT_EQ(Events(GetParam().evento)[0]["params"]["level"], 20003);
}

INSTANTIATE_TEST_SUITE_P(Pause, VersusLeaveFromPauseTest,
                         testing::Values(Salida{"Restart", "BotonReintentar", "RestartLevel"},
                                         Salida{"MainMenu", "BotonMenu", "QuitLevel"}),
                         [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(VersusTest, RestartFromPauseDealsANewBoardOnTheSameDeckAndLevel) {
    Play("3");
    Back();
    Click("MainCanvas/UIPauseGame/Caja/BotonReintentar");
    RunFrames(1);
    EXPECT_EQ(opened.back(), versus_test::kPantalla);
    // The list holds the first opening and the restart; a third entry would mean the screen had
    // been loaded twice.
    EXPECT_EQ(opened.size(), 2u);
    UntilDealt();
    EXPECT_EQ(Lm()->_codNivelLog(), 20003);
    EXPECT_EQ(Lm()->tema(), "c_animales");
    // A restart goes through the countdown again instead of dropping straight into play.
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::PreActivo);
}

TEST_F(VersusTest, TheResultsButtonsLeaveWithoutCountingOrEvents) {
    Play("2");
    PlayOut(5, 3);
    // Read after the board has ended, so what the finished game itself counts does not matter
    // here.
    const int propaganda = Progreso().jugadasPropaganda;
    engine->audio().ClearPlayed();

    Click("MainCanvas/UIGameOverVs/Caja/BotonHome");  // "Menu" comes later: the game stays
    RunFrames(1);
    EXPECT_TRUE(log.Contains("cannot load screen 'Menu'"));
    // A screen that fails to load is not recorded as opened, so the first opening remains the only
    // entry.
    EXPECT_EQ(opened.size(), 1u);
    Click("MainCanvas/UIGameOverVs/Caja/BotonVolver");  // so does the versus deck choice
    RunFrames(1);
    EXPECT_TRUE(log.Contains("cannot load screen 'M_Deck_Multi'"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ButtonBeeps(), 2);

    Click("MainCanvas/UIGameOverVs/Caja/BotonRematch");
    RunFrames(1);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Progreso().jugadasPropaganda, propaganda);
    EXPECT_TRUE(Events("RestartLevel").empty());
    EXPECT_TRUE(Events("QuitLevel").empty());
    UntilDealt();
    EXPECT_EQ(Lm()->_codNivelLog(), 20002);
}

TEST_F(VersusTest, ReachingTheTimeLimitShowsTheResultsWithoutScoresAndRecordsNothing) {
    Open("2");
    // Set after opening and before play begins, so the short limit covers the whole of the play
    // time.
    Lm()->TiempoLimite = 2;
    UntilDealt();
    const int jugadas = Progreso().cantJugadasTot;
    for (int i = 0; i < 200 && Lm()->EstadoJuego() != enmEstadoJuego::Activo; ++i) engine->Frame();
    // 1.8 s is just inside the limit of 2 s; the further 0.3 s makes 2.1 s and passes it.
    RunSeconds(1.8);
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Activo);
    RunSeconds(0.3);
    EXPECT_EQ(Lm()->EstadoJuego(), enmEstadoJuego::Terminado);
    EXPECT_EQ(Lm()->TiempoSegundos(), 0.0f);
    EXPECT_EQ(Tablero().Estado, board::enmEstadoTablero::Inactivo);
    EXPECT_TRUE(Shown("MainCanvas/UIGameOverVs"));
    // No side has won when time runs out: the panel opens with an empty verdict and hidden
    // results, and neither the game count, the event nor the winning sound follows.
    EXPECT_TRUE(Resultados().veredicto().empty());
    EXPECT_FALSE(Shown("MainCanvas/UIGameOverVs/Caja/Jugador1/Resultado"));
    EXPECT_EQ(Progreso().cantJugadasTot, jugadas);
    EXPECT_TRUE(Events("level_end_vs_local").empty());
    EXPECT_EQ(Plays(Lm()->AudioGana), 0);
}

TEST_F(VersusTest, TheBoardTurnsOnlyInPlayAndNotWhilePaused) {
    Play("22");  // a half turn every 20 s of play
    RunSeconds(10);
    Back();
    RunSeconds(30);  // paused: the timer stands
    Back();
    // 10 + 9.5 = 19.5 s of play, short of the 20 s interval. Had the 30 s of pause counted, the
    // board would have turned long ago.
    RunSeconds(9.5);
    EXPECT_FLOAT_EQ(Tablero().node().localRotation(), 0.0f);
    EXPECT_FALSE(Lm()->modificadores()._isMoving);
    // At 20.5 s the turn is under way, and 2.2 s later it has ended at half a circle.
    RunSeconds(1.0);
    EXPECT_TRUE(Lm()->modificadores()._isMoving);
    RunSeconds(2.2);
    EXPECT_NEAR(Tablero().node().localRotation(), 180.0f, 0.01f);
    EXPECT_FALSE(Lm()->modificadores()._isMoving);
}

TEST_F(VersusTest, CardsSwapPlacesOnTheLevelsInterval) {
    Play("21");  // 3 cards every 8 s
    // The two checks stand on either side of the 8 s interval, at 7.8 s and 8.2 s.
    RunSeconds(7.8);
    EXPECT_FALSE(Tablero().isMoving);
    RunSeconds(0.4);
    EXPECT_TRUE(Tablero().isMoving);
}

}  // namespace
