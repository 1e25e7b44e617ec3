// The results and pause panels of the solo screen: stars one after another, the figures, the
// music and sound switches.
#include "tests/session/solo_fixture.h"

#include "engine/ui/image.h"
#include "shell/sound_manager.h"
#include "ui/toggle_button.h"

namespace solo_test {
namespace {

// A prefix: the tests append the star's number, 1 to 3, to get a node path.
constexpr const char* kEstrellas = "MainCanvas/UIGameOver/Caja/Estrellas/Estrella";

struct StarCase {
    int estrellas;
    // {2, 4, 0} means the first star from 0.2 s, the second from 0.4 s and the third not at all.
    std::vector<int> shownAt;  // for each star, the tenth of a second from which it shows; 0: never
};

class StarsTest : public SoloTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsTest, AppearOneAfterAnotherInScaledTime) {
    const StarCase& c = GetParam();
    Open("normal", "1");
    Lm()->EstadoJuego = session::enmEstadoJuego::Terminado;
    Resultados()->node().SetActive(true);
    Resultados()->SetFinJuego(600, 300, 380, c.estrellas, true);
    // The total is the sum of the three figures, 600 + 300 + 380, and is already there before a
    // frame has run.
    EXPECT_EQ(Text("MainCanvas/UIGameOver/Caja/Cifras/Total/Valor"), "1280");
    const double start = engine->time().scaledTime;
    // Frames run until scaled time reaches each tenth; the 1e-6 keeps rounding in the sum from
    // costing an extra frame. Going on to 0.8 s, past the last star's 0.6 s, also shows that stars
    // not earned stay hidden and earned ones stay on.
    for (int tenth = 1; tenth <= 8; ++tenth) {
        while (engine->time().scaledTime - start < tenth * 0.1 - 1e-6) engine->Frame();
        for (int star = 1; star <= 3; ++star) {
            const int at = c.shownAt[static_cast<std::size_t>(star - 1)];
            // The zero test comes first because tenth >= 0 would otherwise hold for a star that
            // must never show.
            EXPECT_EQ(Visible(kEstrellas + std::to_string(star)), at != 0 && tenth >= at)
                << "star " << star << " at " << tenth * 0.1 << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Solo, StarsTest,
                         ::testing::Values(StarCase{0, {0, 0, 0}}, StarCase{1, {2, 0, 0}}, StarCase{2, {2, 4, 0}},
                                           StarCase{3, {2, 4, 6}}));

TEST_F(SoloTest, StarsWaitWhileTheGameIsPaused) {
    Open("normal", "1");
    Resultados()->node().SetActive(true);
    Resultados()->SetFinJuego(600, 300, 380, 3, false);
    // Time stops only after SetFinJuego, so the stars are already due. The first needs just 0.2 s,
    // and a second of frames must still not bring it.
    engine->SetTimeScale(0);
    RunSeconds(1);
    EXPECT_FALSE(Visible(std::string(kEstrellas) + "1"));
    engine->SetTimeScale(1);
    // Just past the third star's 0.6 s, counted from when time moves again.
    RunSeconds(0.7);
    EXPECT_TRUE(Visible(std::string(kEstrellas) + "3"));
}

TEST_F(SoloTest, PauseSwitchesStartFromTheSettingsAndApplyAtOnce) {
    // The two settings differ, so a switch that read the other's setting would fail, and both are
    // set before the screen opens.
    Datos().SetGameMusic(true);
    Datos().SetGameSound(false);
    Open("normal", "1");
    Lm()->Pausa();
    auto* musica = engine->FindNode("MainCanvas/UIPauseGame/Caja/BotonMusica")->GetComponent<ui::ToggleButton>();
    auto* sonido = engine->FindNode("MainCanvas/UIPauseGame/Caja/BotonSonido")->GetComponent<ui::ToggleButton>();
    EXPECT_TRUE(musica->Valor());
    EXPECT_FALSE(sonido->Valor());
    EXPECT_EQ(sonido->node().GetComponent<engine::Image>()->sprite(), sonido->ImagenOff);

    // Empties the record of played clips so that the exact comparison below sees only what this
    // tap plays.
    engine->audio().ClearPlayed();
    TapNode("MainCanvas/UIPauseGame/Caja/BotonMusica");
    EXPECT_FALSE(musica->Valor());
    EXPECT_FALSE(Datos().GameMusic());
    float db = 0;
    ASSERT_TRUE(engine->audio().GetFloat("MusicVolume", &db));
    EXPECT_EQ(db, shell::SoundManager::VOLUME_OFF_DB);
    // One beep and no more, recorded even though the game sound setting is still off at this
    // point.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sounds/BotonBeep"});

    TapNode("MainCanvas/UIPauseGame/Caja/BotonSonido");
    EXPECT_TRUE(Datos().GameSound());
    ASSERT_TRUE(engine->audio().GetFloat("FxVolume", &db));
    EXPECT_EQ(db, shell::SoundManager::VOLUME_ON_DB);

    // Later showings keep the switches as they are, and each showing is reported.
    Lm()->Continuar();
    // The tap left music off; turning the setting on behind the panel's back shows that a second
    // showing does not read it again, since the switch still says off.
    Datos().SetGameMusic(true);
    Lm()->Pausa();
    EXPECT_FALSE(musica->Valor());
    // One event for each of the two Pausa calls.
    EXPECT_EQ(Events("OpenPause").size(), 2u);
}

// Each text is found by its node path, so renaming or moving a node breaks this test just as a
// change of wording does.
TEST_F(SoloTest, PausePanelTextsAreThereForScripts) {
    Open("normal", "1");
    Lm()->Pausa();
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/Titulo"), "Pausa");
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/BotonContinuar/Texto"), "Continuar");
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/BotonReintentar/Texto"), "Reiniciar");
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/BotonMenu/Texto"), "Menú principal");
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/BotonMusica/Texto/Caption"), "Música");
    EXPECT_EQ(Text("MainCanvas/UIPauseGame/Caja/BotonSonido/Texto/Caption"), "Sonido");
}

}  // namespace
}  // namespace solo_test
