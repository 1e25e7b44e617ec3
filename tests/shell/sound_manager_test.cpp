/*
 * Checks how the stored music and sound switches become mixer levels, ad volume and playing clips.
 * The tests put the switches into the data manager, bring up the sound manager and run a frame,
 * then read the levels back in decibels, where 0 is open and -80 is off. The order matters: until
 * the data manager exists, the mixer levels are left as they were. Both managers are shared
 * objects, so loops that compare several starting states restart the engine for each one. The last
 * test moves between two small screens to follow the music from one owner to the other.
 */
#include "shell/sound_manager.h"

#include "data/global_data_manager.h"
#include "engine/audio/audio_source.h"
#include "platform/ads/ad_settings.h"
#include "shell/musica_menu.h"
#include "tests/shell/menu_music.h"
#include "tests/support/engine_fixture.h"

namespace {

using shell::SoundManager;

class SoundManagerTest : public testing_support::EngineTest {
protected:
    float Db(const char* name) const {
        // An impossible level as the start value, so a failed read shows up in the comparison as
        // well as in the check on the next line.
        float db = 12345;
        EXPECT_TRUE(engine->audio().GetFloat(name, &db));
        return db;
    }
    // Besides setting both switches, this brings the data manager into being on its first use,
    // which is the event the test of the unloaded state waits for.
    data::GlobalDataManager& Data(bool musica, bool sonido) {
        auto& data = data::GlobalDataManager::Instance();
        data.SetGameMusic(musica);
        data.SetGameSound(sonido);
        return data;
    }
    engine::AudioClipPtr Clip(const std::string& name) { return std::make_shared<engine::AudioClip>(name, 0.5f); }
};

TEST_F(SoundManagerTest, LivesOnItsContainerWithAnEffectsSourceAndTheBeep) {
    auto& sound = SoundManager::Instance();
    EXPECT_EQ(sound.node().name(), "SoundManagerContainer");
    EXPECT_EQ(&SoundManager::Instance(), &sound);
    ASSERT_NE(sound.efxSource(), nullptr);
    EXPECT_EQ(sound.efxSource()->group, engine::MixerGroup::Fx);
    ASSERT_NE(sound.sonidoBoton(), nullptr);
    EXPECT_EQ(sound.sonidoBoton()->name(), "Sounds/BotonBeep");
    EXPECT_GT(sound.ButtonSoundLength(), 0.0f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItsOwnObject) {
    auto& first = SoundManager::Instance();
    engine->persistentRoot().CreateChild("OtroSonido").AddComponent<SoundManager>();
    RunFrames(1);
    EXPECT_EQ(engine->persistentRoot().Find("OtroSonido"), nullptr);
    // The newcomer gives way: the manager registered first stays the registered one, so references
    // to it remain good.
    EXPECT_EQ(SoundManager::Registered(), &first);
}

TEST_F(SoundManagerTest, PlaySingleReplacesTheClipAndTheBeepPlaysOnTop) {
    auto& sound = SoundManager::Instance();
    engine->audio().ClearPlayed();
    sound.PlaySingle(Clip("Sounds/Par"));
    sound.PlaySingle(Clip("Sounds/Gana"));
    sound.PlayBoton();
    const auto& played = engine->audio().played();
    // Stops here when an entry is missing, since the lines below index the list directly.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "Sounds/Par");
    EXPECT_EQ(played[1].clip, "Sounds/Gana");
    // PlaySingle goes through the source's own clip, while the beep is a one-shot that leaves that
    // clip in place.
    EXPECT_FALSE(played[1].oneShot);
    EXPECT_EQ(played[2].clip, "Sounds/BotonBeep");
    EXPECT_TRUE(played[2].oneShot);
    for (const auto& p : played) EXPECT_EQ(p.group, engine::MixerGroup::Fx);
    EXPECT_EQ(sound.efxSource()->clip->name(), "Sounds/Gana");  // the beep leaves the clip alone
}

TEST_F(SoundManagerTest, AppliesTheSettingsOnceTheDataIsLoaded) {
    struct Case {
        bool musica, sonido;
        float musicDb, fxDb, adVolume;
    };
    // Music drives only its own group. Sound drives two things, the effects group and the ad
    // volume: with music on and sound off the result is 0 dB, -80 dB and volume 0.
    for (const Case& c : {Case{true, true, 0, 0, 0.5f}, Case{true, false, 0, -80, 0}, Case{false, true, -80, 0, 0.5f},
                          Case{false, false, -80, -80, 0}}) {
        SCOPED_TRACE(testing::Message() << "musica " << c.musica << " sonido " << c.sonido);
        // A fresh engine per case, so that levels and managers of the previous case cannot satisfy
        // this one.
        StartEngine();
        Data(c.musica, c.sonido);
        SoundManager::Instance();
        RunFrames(1);
        EXPECT_EQ(Db("MusicVolume"), c.musicDb);
        EXPECT_EQ(Db("FxVolume"), c.fxDb);
        EXPECT_FLOAT_EQ(ads::AdSettings::PlaybackVolume(), c.adVolume);
    }
}

TEST_F(SoundManagerTest, BeforeTheDataIsLoadedTheMixerKeepsItsOwnLevels) {
    // -10 is neither of the two levels the manager writes, so an early write of either kind would
    // be noticed.
    engine->audio().SetFloat("MusicVolume", -10);
    SoundManager::Instance();
    RunFrames(3);
    EXPECT_EQ(Db("MusicVolume"), -10);
    Data(false, true);
    // A single frame after the data appears is enough for the manager to catch up.
    RunFrames(1);
    EXPECT_EQ(Db("MusicVolume"), -80);
    EXPECT_EQ(Db("FxVolume"), 0);
}

TEST_F(SoundManagerTest, SwitchesApplyAtOnceWithoutSavingTheSettings) {
    auto& data = Data(true, true);
    auto& sound = SoundManager::Instance();
    // Lets the starting levels be applied first, so the changes below come from the switches
    // alone.
    RunFrames(1);
    sound.SetGameMusic(false);
    EXPECT_EQ(Db("MusicVolume"), -80);
    EXPECT_FALSE(data.GameMusic());
    EXPECT_FALSE(sound.GameMusic());
    sound.SetGameSound(false);
    EXPECT_EQ(Db("FxVolume"), -80);
    EXPECT_FLOAT_EQ(ads::AdSettings::PlaybackVolume(), 0);
    EXPECT_FALSE(sound.GameSound());
    sound.SetGameSound(true);
    EXPECT_EQ(Db("FxVolume"), 0);
    EXPECT_FLOAT_EQ(ads::AdSettings::PlaybackVolume(), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(data.rutaSettings()));

    // With effects off the beep still plays, into a silent group.
    sound.SetGameSound(false);
    engine->audio().ClearPlayed();
    sound.PlayBoton();
    EXPECT_EQ(engine->audio().played().size(), 1u);
    EXPECT_EQ(engine->audio().GroupGain(engine::MixerGroup::Fx), 0.0f);
}

TEST_F(SoundManagerTest, ARewardedVideoSilencesBothGroupsUntilItCloses) {
    for (bool musica : {true, false}) {
        SCOPED_TRACE(musica);
        StartEngine();
        auto& data = Data(musica, true);
        auto& sound = SoundManager::Instance();
        RunFrames(1);
        sound.MuteStartAd();
        EXPECT_EQ(Db("MusicVolume"), -80);
        EXPECT_EQ(Db("FxVolume"), -80);
        // Muting touches the mixer but not the stored switch, which is what tells UnMuteFinishAd
        // the level to return to.
        EXPECT_EQ(data.GameMusic(), musica);
        sound.UnMuteFinishAd();
        // A player who had music off must not hear it after the video: only the effects group
        // opens again in that case.
        EXPECT_EQ(Db("MusicVolume"), musica ? 0 : -80);
        EXPECT_EQ(Db("FxVolume"), 0);
    }
}

}  // namespace

namespace {

TEST_F(SoundManagerTest, TheGamesLoopTheirMusicInTheMusicGroupAndTheMenuTakesItsOwnBack) {
    engine->screens().Register("Menu", menu_test::AddMenuMusic);
    const auto juego = std::make_shared<engine::AudioClip>("Music/game", 30.0f);
    engine->screens().Register("Juego", [juego](engine::Node&) { SoundManager::Instance().PlayMusic(juego); });
    // Looks the source up anew on each call because the menu screen is loaded several times. It
    // dereferences the registered object unchecked, hence the assertion before its first use.
    const auto menuSource = [] { return shell::MusicaMenu::Registered()->node().GetComponent<engine::AudioSource>(); };

    engine->screens().Load("Menu");
    RunFrames(2);
    ASSERT_NE(shell::MusicaMenu::Registered(), nullptr);
    EXPECT_TRUE(menuSource()->isPlaying());
    for (int visit = 0; visit < 2; ++visit) {
        engine->screens().Load("Juego");
        RunFrames(2);
        auto* music = SoundManager::Instance().musicSource();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->group, engine::MixerGroup::Music) << "so the music switch silences it";
        EXPECT_FALSE(menuSource()->isPlaying()) << "one tune at a time";
        engine->screens().Load("Menu");
        RunFrames(2);
        // The pointer was taken on the game screen and is read after leaving it, so the source has
        // to live on beyond that screen.
        EXPECT_FALSE(music->isPlaying());
        EXPECT_TRUE(menuSource()->isPlaying());
    }
    engine->screens().Load("Juego");
    RunFrames(2);
    engine->screens().Load("Juego");  // a retry keeps the tune going instead of starting it over
    RunFrames(2);
    int starts = 0;
    for (const auto& p : engine->audio().played()) starts += p.clip == "Music/game";
    // Two visits in the loop and the first of the two loads after it make three starts; a retry
    // that restarted the tune would make four.
    EXPECT_EQ(starts, 3);
}

}  // namespace
