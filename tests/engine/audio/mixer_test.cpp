#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

#include <SDL_audio.h>
#include <SDL_hints.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

namespace {

using engine::MixerGroup;
using testing_support::EngineTest;

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
std::string Wav(double seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
    return out;
}

class MixerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Largo.wav", Wav(2.0));
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Corto.wav", Wav(0.25));
        testing_support::WriteFile(dir / "assets" / "Sounds" / "Roto.wav", "RIFF not really a sound");
        engine->resources().AddRoot(dir / "assets");
    }
};

struct GainCase {
    float decibels;
    float gain;
};

class GroupGain : public MixerTest, public testing::WithParamInterface<GainCase> {};

TEST_P(GroupGain, DecibelsBecomeLinearGainAndMinus80IsSilent) {
    auto& mixer = engine->audio();
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", GetParam().decibels));
    ASSERT_TRUE(mixer.SetFloat("FxVolume", 0));
    EXPECT_NEAR(mixer.GroupGain(MixerGroup::Music), GetParam().gain, 1e-3);
    EXPECT_FLOAT_EQ(mixer.GroupGain(MixerGroup::Fx), 1);
    float read = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", &read));
    EXPECT_FLOAT_EQ(read, GetParam().decibels);
}

INSTANTIATE_TEST_SUITE_P(Levels, GroupGain,
                         testing::Values(GainCase{0, 1}, GainCase{-6.0206f, 0.5f}, GainCase{-20, 0.1f},
                                         GainCase{-80, 0}, GainCase{-100, 0}));

TEST_F(MixerTest, UnknownParametersAreRefusedAndNamed) {
    engine::LogCapture logs;
    EXPECT_FALSE(engine->audio().SetFloat("MasterVolume", 0));
    EXPECT_TRUE(logs.Contains("MasterVolume"));
}

TEST_F(MixerTest, NullMixerRecordsPlaysAndTimesVoicesByTheirClipLength) {
    OpenScreen("Sonido", [](engine::Node& root) { root.CreateChild("Fuente").AddComponent<engine::AudioSource>(); });
    auto* source = engine->FindNode("Fuente")->GetComponent<engine::AudioSource>();
    auto corto = engine->audio().LoadClip("Sounds/Corto");
    ASSERT_NE(corto, nullptr);
    EXPECT_NEAR(corto->length(), 0.25, 0.01);
    source->clip = engine->audio().LoadClip("Sounds/Largo");
    source->Play();
    source->PlayOneShot(corto);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(engine->audio().played().size(), 2u);
    EXPECT_EQ(engine->audio().played()[0].clip, "Sounds/Largo");
    EXPECT_FALSE(engine->audio().played()[0].oneShot);
    EXPECT_TRUE(engine->audio().played()[1].oneShot);
    RunSeconds(2.1);
    EXPECT_FALSE(source->isPlaying());
}

// The real mixer, on SDL's dummy audio driver.
class SdlMixerTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // never a real sound card in tests
        std::string error;
        auto opened = engine::SdlMixer::Open(&error);
        if (!opened) GTEST_SKIP() << "no audio device: " << error;
        mixer = opened.get();
        engine->SetAudio(std::move(opened));
    }
    void TearDown() override {
        engine->SetAudio(std::make_unique<engine::AudioMixer>());  // closes SDL_mixer before the engine goes
        MixerTest::TearDown();
    }
    engine::AudioSource& Source(MixerGroup group) {
        auto& s = engine->persistentRoot().CreateChild("Fuente").AddComponent<engine::AudioSource>();
        s.group = group;
        return s;
    }
    engine::SdlMixer* mixer = nullptr;
};

TEST_F(SdlMixerTest, ClipsKnowTheirLengthAndBrokenFilesAreReported) {
    auto clip = mixer->LoadClip("Sounds/Largo");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 2.0, 0.02);
    EXPECT_EQ(mixer->LoadClip("Sounds/Largo"), clip);  // shared while in use
    engine::LogCapture logs;
    EXPECT_EQ(mixer->LoadClip("Sounds/Roto"), nullptr);
    EXPECT_EQ(mixer->LoadClip("Sounds/NoHay"), nullptr);
    EXPECT_TRUE(logs.Contains("Roto"));
    EXPECT_TRUE(logs.Contains("NoHay"));
}

TEST_F(SdlMixerTest, GroupsAt0AndMinus80DecibelsSetTheChannelVolume) {
    auto& music = Source(MixerGroup::Music);
    music.clip = mixer->LoadClip("Sounds/Largo");
    music.loop = true;
    music.Play();
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Largo");
    fx.SetVolume(0.5f);
    fx.Play();
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 128);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 64);
    mixer->SetFloat("MusicVolume", -80);
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 0);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 64);
    EXPECT_TRUE(music.isPlaying());  // silent, not stopped
    mixer->SetFloat("MusicVolume", 0);
    mixer->SetFloat("FxVolume", -80);
    EXPECT_EQ(mixer->VoiceChannelVolume(1), 128);
    EXPECT_EQ(mixer->VoiceChannelVolume(2), 0);
}

TEST_F(SdlMixerTest, AOneShotPlaysOnTopAndPlayRestartsCuttingThePreviousClip) {
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Largo");
    fx.Play();
    EXPECT_EQ(mixer->ChannelsPlaying(), 1);
    fx.PlayOneShot(mixer->LoadClip("Sounds/Corto"));
    EXPECT_EQ(mixer->ChannelsPlaying(), 2);
    EXPECT_TRUE(fx.isPlaying());  // the source's own clip goes on under the one-shot
    fx.Play();                    // from the start again: the old playback is cut, not doubled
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
    engine->DontDestroyOnLoad(*node);
    music->Play();
    OpenScreen("Juego", [](engine::Node& root) { root.CreateChild("Tablero"); });
    RunSeconds(0.5);  // longer than the clip: it loops
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(mixer->played().size(), 1u);
}

// Silence is not mixed: the device pauses once nothing sounds, plays a sound through when
// one starts, and pauses again after it.
TEST_F(SdlMixerTest, TheDevicePausesWhileNothingSounds) {
    const auto devicePaused = [] {
        for (SDL_AudioDeviceID id = 1; id < 32; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PAUSED) return true;
        return false;
    };
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
    EXPECT_TRUE(devicePaused());
    auto& fx = Source(MixerGroup::Fx);
    fx.clip = mixer->LoadClip("Sounds/Corto");
    fx.Play();
    EXPECT_TRUE(mixer->deviceRunning());
    EXPECT_FALSE(devicePaused());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer->ChannelsPlaying() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mixer->ChannelsPlaying(), 0) << "the clip never played through";
    RunFrames(1);
    EXPECT_FALSE(mixer->deviceRunning());
    EXPECT_TRUE(devicePaused());
}

}  // namespace
