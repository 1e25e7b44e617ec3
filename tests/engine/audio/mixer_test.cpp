/*
 * Checks the sound layer twice: on the mixer the engine starts with, which keeps a record of plays
 * and times voices by engine time, and on the SDL mixer over the dummy driver, which plays in real
 * time. The fixtures write small WAV files into the test's folder and register it as a resource
 * root, so clips load by name without an extension. Sources play through whichever mixer the
 * engine owns, while the tests read channel volumes, channel counts and device state from a raw
 * pointer to it. Starting or unmuting a sound takes effect at once, but the device pauses or
 * closes only as frames run, hence the frame steps before those checks.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

#include <SDL_audio.h>
#include <SDL_hints.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using engine::MixerGroup;
using testing_support::EngineTest;

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
std::string Wav(double seconds, int rate = 22050) {
    // The fraction is cut off: 0.25 s at 22050 Hz gives 5512 samples, not 5512.5. Zero seconds
    // gives a header with no samples behind it.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    const auto u32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, so the low byte goes first whatever the host's order:
        // 0x1234 is written 34 12 00 00.
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header. The 36 is 4 bytes of "WAVE", 24 of the fmt
    // chunk and 8 of the data header; with 5512 samples the field holds 36 + 11024 = 11060.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM; the next field is the channel count. A second channel would also
    // change the byte rate, the block size and the data size, which are written here for one.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, so 44100 at a rate of 22050.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The sine goes through int16 first because turning a negative double straight into an
    // unsigned type is undefined; from int16 to uint16 it keeps its two's complement bits. The
    // peak of 2000 is about 6% of full scale.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
    return out;
}

// Gives each test its own sound files. The lengths matter: tests wait past the 0.25 s files and
// count on the longer ones still playing.
class MixerTest : public EngineTest {
protected:
    void SetUp() override {
        // Comes first, since the lines below use the base fixture's folder and engine.
        EngineTest::SetUp();
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Largo.wav", Wav(2.0));
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Corto.wav", Wav(0.25));
        // Starts with the right tag but has no chunks to parse, so the loader finds the file and
        // then fails to decode it, unlike a missing one.
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Roto.wav", "RIFF not really a sound");
        testing_support::WriteFile(dir / "assets" / "Music" / "Tema.wav", Wav(3.0, 44100));
        testing_support::WriteFile(dir / "assets" / "Music" / "Corta.wav", Wav(0.25, 44100));
        engine->resources().AddRoot(dir / "assets");
    }
};

// A level to set and the linear gain it must give.
struct GainCase {
    float decibels;
    float gain;
};

class GroupGain : public MixerTest, public testing::WithParamInterface<GainCase> {};

// The parameter must read back as it was set, even where the gain is down to silence: -100 stays
// -100. Fx is held at 0 dB to show that one group's level leaves the other alone.
TEST_P(GroupGain, DecibelsBecomeLinearGainAndMinus80IsSilent) {
    auto& mixer = engine->audio();
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", GetParam().decibels));
    ASSERT_TRUE(mixer.SetFloat("FxVolume", 0));
    EXPECT_NEAR(mixer.GroupGain(MixerGroup::Music), GetParam().gain, 1e-3);
    EXPECT_FLOAT_EQ(mixer.GroupGain(MixerGroup::Fx), 1);
    // Starts at a value that is in none of the cases, so a GetFloat that wrote nothing would be
    // caught.
    float read = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", &read));
    EXPECT_FLOAT_EQ(read, GetParam().decibels);
}

// Gain is 10^(dB/20): -20 gives 10^-1 = 0.1 and -6.0206 gives 0.5. From -80 down the expected gain
// is 0.
INSTANTIATE_TEST_SUITE_P(Levels, GroupGain,
                         testing::Values(GainCase{0, 1}, GainCase{-6.0206f, 0.5f}, GainCase{-20, 0.1f},
                                         GainCase{-80, 0}, GainCase{-100, 0}));

TEST_F(MixerTest, UnknownParametersAreRefusedAndNamed) {
    engine::LogCapture logs;
    EXPECT_FALSE(engine->audio().SetFloat("MasterVolume", 0));
    EXPECT_TRUE(logs.Contains("MasterVolume"));
}

// Here no sound is heard: a voice counts as playing until as much engine time has passed as its
// clip is long.
TEST_F(MixerTest, NullMixerRecordsPlaysAndTimesVoicesByTheirClipLength) {
    OpenScreen("Sonido", [](engine::Node& root) { root.CreateChild("Fuente").AddComponent<engine::AudioSource>(); });
    auto* source = engine->FindNode("Fuente")->GetComponent<engine::AudioSource>();
    auto corto = engine->audio().LoadClip("Sounds/Corto");
    ASSERT_NE(corto, nullptr);
    EXPECT_NEAR(corto->length(), 0.25, 0.01);
    source->clip = engine->audio().LoadClip("Sounds/Largo");
    source->Play();
    // The one-shot brings its own clip and leaves the source's alone, so the record holds two
    // plays in call order, told apart by their oneShot flag.
    source->PlayOneShot(corto);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(engine->audio().played().size(), 2u);
    EXPECT_EQ(engine->audio().played()[0].clip, "Sounds/Largo");
    EXPECT_FALSE(engine->audio().played()[0].oneShot);
    EXPECT_TRUE(engine->audio().played()[1].oneShot);
    // Past the 2.0 s of the longer clip, so both voices have run out.
    RunSeconds(2.1);
    EXPECT_FALSE(source->isPlaying());
}

// The real mixer, on SDL's dummy audio driver.
class SdlMixerTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        // Has to come before Open, because SDL chooses its driver when audio starts.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // never a real sound card in tests
        std::string error;
        auto opened = engine::SdlMixer::Open(&error);
        // Skipping here leaves SetUp at once and the test body does not run. TearDown still does,
        // with `mixer` null.
        if (!opened) GTEST_SKIP() << "no audio device: " << error;
        // Taken before the move empties `opened`. The engine owns the mixer from the next line on,
        // so this pointer is good only until another SetAudio.
        mixer = opened.get();
        engine->SetAudio(std::move(opened));
    }
    void TearDown() override {
        engine->SetAudio(std::make_unique<engine::AudioMixer>());  // closes SDL_mixer before the engine goes
        MixerTest::TearDown();
    }
    // Makes a new node under the persistent root on each call, so tests need no open screen and
    // several sources can play side by side. The nodes share one name, so keep the returned
    // reference rather than looking them up.
    engine::AudioSource& Source(MixerGroup group) {
        auto& s = engine->persistentRoot().CreateChild("Fuente").AddComponent<engine::AudioSource>();
        s.group = group;
        return s;
    }
    // Not owned; null until the device has opened.
    engine::SdlMixer* mixer = nullptr;
};

TEST_F(SdlMixerTest, ClipsKnowTheirLengthAndBrokenFilesAreReported) {
    auto clip = mixer->LoadClip("Sounds/Largo");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 2.0, 0.02);
    // The same pointer comes back because `clip` still holds the first load.
    EXPECT_EQ(mixer->LoadClip("Sounds/Largo"), clip);  // shared while in use
    engine::LogCapture logs;
    // Two ways to fail, a file that does not decode and a name with no file, with one outcome:
    // null, and the name in the log.
    EXPECT_EQ(mixer->LoadClip("Sounds/Roto"), nullptr);
    EXPECT_EQ(mixer->LoadClip("Sounds/NoHay"), nullptr);
    EXPECT_TRUE(logs.Contains("Roto"));
    EXPECT_TRUE(logs.Contains("NoHay"));
}

// A voice's volume is the source's volume times its group's gain, on SDL_mixer's scale of 0 to
// 128. Voices are numbered in the order they were started, so 1 is the music and 2 the effect.
TEST_F(SdlMixerTest, GroupsAt0AndMinus80DecibelsSetTheChannelVolume) {
    auto& music = Source(MixerGroup::Music);
    music.clip = mixer->LoadClip("Sounds/Largo");
    music.loop = true;
    music.Play();
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Largo");
    fx.SetVolume(0.5f);
    fx.Play();
    // Music: 1 x 1 x 128 = 128. Effect: 0.5 x 1 x 128 = 64.
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 128);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 64);
    // A group's level reaches voices that are already sounding, and the other group's voice keeps
    // its 64.
    mixer->SetFloat("MusicVolume", -80);
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 0);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 64);
    EXPECT_TRUE(music.isPlaying());  // silent, not stopped
    mixer->SetFloat("MusicVolume", 0);
    mixer->SetFloat("FxVolume", -80);
    // Back at full volume, so the muting did not overwrite the source's own level.
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 128);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 0);
}

// The source's own clip and its one-shots sit on separate channels: Play and Stop act on the first
// and leave the others sounding. The counts of 2, and the last 1, need the 0.25 s one-shot to be
// still playing when they are read.
TEST_F(SdlMixerTest, AOneShotPlaysOnTopAndPlayRestartsCuttingThePreviousClip) {
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Largo");
    fx.Play();
    EXPECT_EQ(mixer->ChannelsPlaying(), 1);
    fx.PlayOneShot(mixer->LoadClip("Sounds/Corto"));
    EXPECT_EQ(mixer->ChannelsPlaying(), 2);
    EXPECT_TRUE(fx.isPlaying());  // the source's own clip goes on under the one-shot
    fx.Play();                    // from the start again: the old playback is cut, not doubled
    // One channel for the restarted clip and one for the one-shot; a doubled playback would make
    // 3.
    EXPECT_EQ(mixer->ChannelsPlaying(), 2);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(mixer->ChannelsPlaying(), 1);
}

TEST_F(SdlMixerTest, MusicOnALongLivedObjectKeepsPlayingAcrossScreens) {
    OpenScreen("Menu", [](engine::Node& root) { root.CreateChild("Musica").AddComponent<engine::AudioSource>(); });
    engine::Node* node = engine->FindNode("Musica");
    auto* music = node->GetComponent<engine::AudioSource>();
    music->group = MixerGroup::Music;
    music->loop = true;
    music->clip = mixer->LoadClip("Sounds/Corto");
    // Must come before the next screen opens, or the node would go with the old screen and leave
    // `node` and `music` dangling.
    engine->DontDestroyOnLoad(*node);
    music->Play();
    OpenScreen("Juego", [](engine::Node& root) { root.CreateChild("Tablero"); });
    RunSeconds(0.5);  // longer than the clip: it loops
    EXPECT_TRUE(music->isPlaying());
    // Neither the loop's repeats nor the change of screen count as a new play.
    EXPECT_EQ(mixer->played().size(), 1u);
}

// Silence is not mixed: the device pauses once nothing sounds, plays a sound through when
// one starts, and pauses again after it.
TEST_F(SdlMixerTest, TheDevicePausesWhileNothingSounds) {
    // Asks SDL itself rather than trusting the mixer's own flag. It tries a range of low ids; one
    // with no open device reads as stopped, so it cannot pass for paused.
    const auto devicePaused = [] {
        for (SDL_AudioDeviceID id = 1; id < 32; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PAUSED) return true;
        return false;
    };
    // The pause is decided during a frame, so one has to run before the check.
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
    EXPECT_TRUE(devicePaused());
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Corto");
    fx.Play();
    // No frame has run since Play: starting a sound wakes the device by itself.
    EXPECT_TRUE(mixer->deviceRunning());
    EXPECT_FALSE(devicePaused());
    // A ceiling, so that a device that stopped pulling samples fails the test instead of hanging
    // it. The clip needs only about 0.25 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer->ChannelsPlaying() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mixer->ChannelsPlaying(), 0) << "the clip never played through";
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
    EXPECT_TRUE(devicePaused());
}

// Whether this process holds `file` open (a streamed music reads it as it plays).
bool HoldsOpen(const std::filesystem::path& file) {
    // The links in /proc give absolute, resolved paths, so the file's path is resolved the same
    // way before comparing.
    const auto target = std::filesystem::canonical(file);
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        // A descriptor may close between the listing and this read. The error form then gives an
        // empty path, which matches nothing, instead of throwing.
        if (std::filesystem::read_symlink(fd.path(), linkError) == target) return true;
    }
    return false;
}

// Waits on real time (the dummy device plays at the speed of a sound card) for `done`.
bool Within(double seconds, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A streamed music keeps its file open for as long as something holds it, and plays apart from the
// effect channels. The inner block is there to drop `tema` before the file is checked again.
TEST_F(SdlMixerTest, MusicStreamsFromItsFileOnAChannelOfItsOwn) {
    const auto file = dir / "assets" / "Music" / "Tema.wav";
    {
        auto tema = mixer->LoadMusic("Music/Tema");
        ASSERT_NE(tema, nullptr);
        EXPECT_TRUE(tema->streamed());
        EXPECT_NEAR(tema->length(), 3.0, 0.02);
        EXPECT_EQ(mixer->LoadMusic("Music/Tema"), tema);
        EXPECT_FALSE(mixer->LoadClip("Music/Tema")->streamed());  // the same file as an effect is its own clip
        // Open from loading on, before anything plays.
        EXPECT_TRUE(HoldsOpen(file));
        auto& music = Source(MixerGroup::Music);
        music.clip = tema;
        music.loop = true;
        music.Play();
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(mixer->MusicPlaying());
        // The music is not in the effect channel count, yet it has a voice number and its volume
        // follows the same 0 to 128 scale.
        EXPECT_EQ(mixer->ChannelsPlaying(), 0);
        EXPECT_EQ(mixer->VoiceChannelVolume(1), 128);
        music.SetVolume(0.5f);
        EXPECT_EQ(mixer->VoiceChannelVolume(1), 64);
        music.Stop();
        EXPECT_FALSE(music.isPlaying());
        EXPECT_FALSE(mixer->MusicPlaying());
        // The source shares ownership with `tema`. Both have to let go before the file can close,
        // this one here and `tema` at the end of the block.
        music.clip = nullptr;
    }
    EXPECT_FALSE(HoldsOpen(file)) << "a music no one holds keeps its file open";

    // The game's own music, as built.
    const auto game = engine->resources().Find("Music/game.wav", false);
    // The checks above have already run, and a failure among them still fails the test.
    if (!game) GTEST_SKIP() << "the game's music is not built";
    auto music = mixer->LoadMusic("Music/game");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 5.0f);
    EXPECT_TRUE(HoldsOpen(*game));
}

// There is one place for music: a Play from any source takes it over, and the source that lost it
// reads as stopped.
TEST_F(SdlMixerTest, OneMusicAtATimeLoopsOrPlaysThroughOnce) {
    auto& menu = Source(MixerGroup::Music);
    menu.clip = mixer->LoadMusic("Music/Corta");
    menu.loop = true;
    menu.Play();
    auto& game = Source(MixerGroup::Music);
    game.clip = mixer->LoadMusic("Music/Tema");
    game.loop = true;
    game.Play();
    EXPECT_FALSE(menu.isPlaying()) << "the second music replaces the first";
    EXPECT_TRUE(game.isPlaying());
    menu.Stop();  // stopping a source whose music was replaced leaves the new one alone
    EXPECT_TRUE(game.isPlaying());

    // Takes the music back from `game`, which the check after the wait confirms.
    menu.Play();
    // Three times the clip's length, and the wait is meant to run out: an end within it means the
    // loop broke.
    EXPECT_FALSE(Within(0.75, [&] { return !menu.isPlaying(); })) << "a looping music of 0.25 s stopped";
    EXPECT_FALSE(game.isPlaying());
    // The flag is changed before a fresh Play, so this playback goes through once and ends.
    menu.loop = false;
    menu.Play();
    EXPECT_TRUE(Within(10, [&] { return !menu.isPlaying(); })) << "a music played once never ended";
    // Playback ended in real time with no frame running; the device rests only after one has.
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
}

// A silent music is not decoded: it pauses, lets the device rest, and goes on when heard again.
TEST_F(SdlMixerTest, MutedMusicPausesAndTheDeviceRests) {
    auto& music = Source(MixerGroup::Music);
    music.clip = mixer->LoadMusic("Music/Tema");
    music.loop = true;
    // Muted before Play, so the music has to start out paused.
    mixer->SetFloat("MusicVolume", -80);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(mixer->MusicPaused());
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
    mixer->SetFloat("MusicVolume", 0);
    EXPECT_FALSE(mixer->MusicPaused());
    EXPECT_TRUE(mixer->deviceRunning());
    // Another frame, to show that it does not put the device back to rest while the music is
    // heard.
    RunFrames(1);
    EXPECT_TRUE(mixer->deviceRunning());
    music.SetVolume(0);
    EXPECT_TRUE(mixer->MusicPaused());
    music.SetVolume(1);
    EXPECT_FALSE(mixer->MusicPaused());
    EXPECT_TRUE(music.isPlaying());
}

// Each case fails at a different point, from a bad stream behind a good tag to a valid header with
// no samples. All must give null and a log line with the name, and playing the null clip must do
// nothing.
TEST_F(SdlMixerTest, MusicThatCannotBeReadIsReportedAndNothingPlays) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"Music/Rota.ogg", "OggS" + std::string(200, '\x7f')},
        {"Music/Texto.wav", "RIFF not really a sound"},
        {"Music/Vacia.wav", Wav(0, 44100)},
        {"Music/NoHay", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case with no bytes writes nothing, so its load looks for a file that is not there.
        if (!c.bytes.empty()) testing_support::WriteFile(dir / "assets" / c.name, c.bytes);
        // Resources are asked for without an extension: "Music/Rota.ogg" is loaded, and looked for
        // in the log, as "Music/Rota".
        const std::string resource = std::filesystem::path(c.name).replace_extension().string();
        // New for each case, so a match cannot come from an earlier one.
        engine::LogCapture logs;
        auto clip = mixer->LoadMusic(resource);
        EXPECT_EQ(clip, nullptr);
        EXPECT_TRUE(logs.Contains(resource));
        auto& music = Source(MixerGroup::Music);
        music.clip = clip;
        music.Play();
        EXPECT_FALSE(music.isPlaying());
        EXPECT_FALSE(mixer->MusicPlaying());
    }
}

// A paused SDL device still wakes its thread to write silence, so a long silence closes it; a
// silent music is kept where it stands, and the next sound opens the device again.
TEST_F(SdlMixerTest, ALongSilenceClosesTheDeviceAndTheNextSoundOpensIt) {
    // Counts a paused device as present, so false means closed and not merely resting.
    const auto anyDevice = [] {
        for (SDL_AudioDeviceID id = 1; id < 64; ++id)
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return true;
        return false;
    };
    // The game's own music, as built: held through the silence, it goes on where it stood.
    if (!engine->resources().Find("Music/game.wav", false)) GTEST_SKIP() << "the game's music is not built";
    // A short silence limit, so the test need not sit through the usual one.
    mixer->SetCloseAfter(0.05);
    auto& music = Source(MixerGroup::Music);
    music.clip = mixer->LoadMusic("Music/game");
    music.loop = true;
    music.Play();
    // Far enough in that resuming can be told from starting over at 0.
    ASSERT_TRUE(Within(10, [&] { return mixer->MusicPosition() > 0.3; }));
    mixer->SetFloat("MusicVolume", -80);
    // Read once muted, when the position stands still.
    const double heldAt = mixer->MusicPosition();
    RunFrames(1);
    EXPECT_TRUE(mixer->deviceOpen()) << "closed at once";
    // Closing is decided in a frame, so each poll runs one; waiting without frames would not get
    // there.
    EXPECT_TRUE(Within(10, [&] {
        RunFrames(1);
        return !mixer->deviceOpen();
    }));
    EXPECT_FALSE(anyDevice());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(mixer->MusicPaused());
    EXPECT_EQ(mixer->ChannelsPlaying(), 0);

    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Corto");
    fx.Play();
    EXPECT_TRUE(mixer->deviceRunning());
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_TRUE(mixer->MusicPaused()) << "an effect woke the muted music";

    RunFrames(1);
    // The effect has to play out its 0.25 s first; only then does the silence begin to count.
    EXPECT_TRUE(Within(10, [&] {
        RunFrames(1);
        return !mixer->deviceOpen();
    }));
    mixer->SetFloat("MusicVolume", 0);  // heard again: the device opens and the music goes on
    EXPECT_TRUE(mixer->deviceRunning());
    EXPECT_FALSE(mixer->MusicPaused());
    // With heldAt at 0.31, positions from 0.30 to 0.81 pass, while a restart near 0 fails.
    EXPECT_GE(mixer->MusicPosition(), heldAt - 0.01) << "the music started over";
    EXPECT_LE(mixer->MusicPosition(), heldAt + 0.5) << "the music skipped ahead";

    // With no music held at all, the device must still close after the silence.
    music.Stop();
    EXPECT_TRUE(Within(10, [&] {
        RunFrames(1);
        return !mixer->deviceOpen();
    }));
    fx.Play();  // a plain effect opens it too
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FALSE(music.isPlaying());
}

// The menu keeps its music on a long-lived object that may outlive the mixer at shutdown.
TEST_F(SdlMixerTest, AMusicHeldPastTheMixerIsLetGoSafely) {
    auto& music = Source(MixerGroup::Music);
    music.clip = mixer->LoadMusic("Music/Tema");
    music.loop = true;
    music.Play();
    engine->SetAudio(std::make_unique<engine::AudioMixer>());
    // The SDL mixer is gone, so the fixture's pointer must not be used again.
    mixer = nullptr;
    music.clip = nullptr;
}

}  // namespace
