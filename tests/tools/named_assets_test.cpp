/*
 * Checks that the generated assets folder holds the pictures, sounds, music, fonts and credits
 * asked for by name, each in the right form. Pictures and effects run as parameterised tests:
 * tables pair a path or name with its limits, and one test body reads the file and compares. WAV,
 * FLAC and Ogg headers are parsed here from bytes in memory, with Le for the little-endian fields
 * of WAV and Ogg. The readers return nullopt for input they can't use, so a test can stop before
 * it reads a value that isn't there.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ios>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/generated_files.h"

namespace {

using testing_support::ReadFile;

std::filesystem::path Assets() { return generated::Dir() / "assets"; }

// Builds a little-endian number by starting at its highest byte: 44 AC (hex) becomes 0xAC, then
// 0xAC44 = 44100. The caller must have checked that the bytes lie inside b, and bytes may be at
// most 4 to fit the result. The cast to uint8_t keeps a byte of 0x80 or more from being
// sign-extended.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Shared by the WAV and FLAC readers. format holds the WAV format tag, where 1 is PCM. Zero means
// not read yet, which ReadWav relies on to turn down a data chunk it has no usable format for.
struct WavInfo {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};

// Walks the RIFF chunks after the 12-byte header until it meets the sound data. Other chunks are
// stepped over, so extra ones between fmt and data do no harm, but fmt has to come first because
// the length is worked out from it.
std::optional<WavInfo> ReadWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    bool have_fmt = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            info.format = Le(b, at + 8, 2);
            info.channels = Le(b, at + 10, 2);
            info.rate = Le(b, at + 12, 4);
            info.bits = Le(b, at + 22, 2);
            have_fmt = true;
        } else if (id == "data" && have_fmt && info.rate > 0 && info.channels > 0 && info.bits > 0) {
            // Bytes of sound over bytes per second: 88200 bytes at 44100 Hz, mono, 16-bit give
            // 88200 / (44100 * 1 * 2) = 1 second.
            info.seconds = static_cast<double>(size) / (info.rate * info.channels * (info.bits / 8));
            return info;
        }
        // RIFF pads a chunk to an even length without counting the pad in size: a 5-byte body
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

/// Format and length of a FLAC file, from its STREAMINFO block (the first, right after "fLaC").
std::optional<WavInfo> ReadFlac(std::string_view b) {
    // Needs 4 bytes of marker, 4 of block header and 34 of STREAMINFO. The top bit of byte 4 only
    // flags the last metadata block, so it is masked off before the block type is compared with 0,
    // STREAMINFO.
    if (b.size() < 8 + 34 || b.substr(0, 4) != "fLaC" || (static_cast<std::uint8_t>(b[4]) & 0x7f) != 0) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<std::uint8_t>(b[8 + i])); };
    std::uint64_t bits = 0;  // bytes 10..17 of STREAMINFO: rate 20, channels-1 3, bits-1 5, samples 36
    // FLAC stores these fields big-endian and not on byte boundaries, so the eight bytes are
    // joined into one number and cut up by shifts: 3 + 5 + 36 = 44 bits lie below the rate.
    for (std::size_t i = 10; i < 18; ++i) bits = (bits << 8) | byte(i);
    WavInfo info;
    info.format = 1;
    info.rate = static_cast<std::uint32_t>(bits >> 44);
    // Stored as one less than the real count: 0 means mono, and 15 in the next field means 16
    // bits.
    info.channels = static_cast<std::uint32_t>((bits >> 41) & 0x7) + 1;
    info.bits = static_cast<std::uint32_t>((bits >> 36) & 0x1f) + 1;
    const std::uint64_t samples = bits & 0xfffffffffULL;
    if (info.rate == 0) return std::nullopt;
    info.seconds = static_cast<double>(samples) / info.rate;
    return info;
}

/// Length of an Ogg Vorbis file: the last page's granule position over the identification header's rate.
std::optional<double> OggVorbisSeconds(std::string_view b) {
    if (b.substr(0, 4) != "OggS") return std::nullopt;
    // The rate follows the 7 bytes of this marker, 4 of version and 1 of channels, hence id + 12
    // below.
    const std::size_t id = b.find("\x01vorbis");
    const std::size_t last = b.rfind("OggS");
    if (id == std::string_view::npos || id + 16 > b.size() || last + 14 > b.size()) return std::nullopt;
    const std::uint32_t rate = Le(b, id + 12, 4);
    // The granule position is 64 bits wide, 6 bytes into the page header, and Le returns 32, so it
    // is read in two halves. It counts samples: 882000 at 44100 Hz is 20 seconds.
    const std::uint64_t granule = Le(b, last + 6, 4) | (static_cast<std::uint64_t>(Le(b, last + 10, 4)) << 32);
    if (rate == 0) return std::nullopt;
    return static_cast<double>(granule) / rate;
}

// path is relative to Assets(). A width other than 0 is checked against the height too, so it
// suits square pictures only.
struct ImageCase {
    std::string path;
    std::uint32_t width;       // 0: any size
    bool transparent_corner;   // the top-left pixel is see-through
};

class NamedImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(NamedImage, ExistsWithItsSizeAndTransparency) {
    const ImageCase& c = GetParam();
    const auto file = Assets() / c.path;
    const auto size = generated::ReadPngSize(ReadFile(file));
    // Stops here on failure, since size is dereferenced below.
    ASSERT_TRUE(size.has_value()) << file << " missing or not a PNG";
    if (c.width != 0) {
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.width);
    }
    // A false flag skips the check; it does not demand an opaque corner. AlphaAt's -1 for an
    // unreadable image fails the comparison as well.
    if (c.transparent_corner) {
        EXPECT_EQ(generated::AlphaAt(file, 0, 0), 0);
    }
}

std::vector<ImageCase> Icons() {
    std::vector<ImageCase> cases;
    for (const char* name : {"star", "star_empty", "lock", "pause", "magnifier", "gear", "sound_on", "sound_off",
                             "music_on", "music_off", "share", "home", "retry", "play", "back", "close"}) {
        cases.push_back({std::string("UI/") + name + ".png", 256, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(UiIcons, NamedImage, ::testing::ValuesIn(Icons()));
INSTANTIATE_TEST_SUITE_P(VersusPlayers, NamedImage,
                         ::testing::Values(ImageCase{"UI/jugador_activo.png", 256, true},
                                           ImageCase{"UI/jugador_inactivo.png", 256, true}));
INSTANTIATE_TEST_SUITE_P(UiPanels, NamedImage,
                         ::testing::Values(ImageCase{"UI/button.png", 0, true}, ImageCase{"UI/button_alt.png", 0, true},
                                           ImageCase{"UI/panel.png", 0, true}, ImageCase{"UI/burst.png", 512, true},
                                           ImageCase{"UI/background.png", 0, false}));
INSTANTIATE_TEST_SUITE_P(Cards, NamedImage,
                         ::testing::Values(ImageCase{"Cards/back_0.png", 256, true},
                                           ImageCase{"Cards/back_1.png", 256, true},
                                           ImageCase{"Cards/back_2.png", 256, true},
                                           ImageCase{"Cards/marker.png", 256, true}));
INSTANTIATE_TEST_SUITE_P(LanguageFlags, NamedImage,
                         ::testing::Values(ImageCase{"Flags/Banderas/flag_es.png", 256, true},
                                           ImageCase{"Flags/Banderas/flag_en.png", 256, true},
                                           ImageCase{"Flags/Banderas/flag_pt.png", 256, true},
                                           ImageCase{"Flags/Banderas/flag_fr.png", 256, true},
                                           ImageCase{"Flags/Banderas/flag_de.png", 256, true},
                                           ImageCase{"Flags/Banderas/flag_it.png", 256, true}));

TEST(CardArt, MarkerLeavesTheCardVisibleAndBacksDiffer) {
    // The card draws the marker as a badge over its corner: a round picture, solid in the
    // middle so it reads at a small size, see-through at its corners so the card's rim shows.
    const auto marker = Assets() / "Cards" / "marker.png";
    EXPECT_EQ(generated::AlphaAt(marker, 128, 128), 255) << "the badge is not solid in its middle";
    // The points lie 4 pixels in from the edges of a 256-pixel image: 255 - 4 = 251.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{251, 4}, std::pair{4, 251}, std::pair{251, 251}})
        EXPECT_EQ(generated::AlphaAt(marker, x, y), 0) << "the badge hides the card's corner at " << x << "," << y;
    const auto a = generated::Thumbnail(Assets() / "Cards" / "back_0.png");
    const auto b = generated::Thumbnail(Assets() / "Cards" / "back_1.png");
    const auto c = generated::Thumbnail(Assets() / "Cards" / "back_2.png");
    // All three pairs are compared, because two backs that each differ from the middle one could
    // still be alike.
    EXPECT_GT(generated::Distance(a, b), 10.0f);
    EXPECT_GT(generated::Distance(b, c), 10.0f);
    EXPECT_GT(generated::Distance(a, c), 10.0f);
}

// Both limits are inclusive. name has no extension and also serves as the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct SoundCase {
    std::string name;
    double min_seconds;
    double max_seconds;
};

class Sound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sound, IsShortMono16BitPcmAt44100) {
    const SoundCase& c = GetParam();
    const auto info = ReadWav(ReadFile(Assets() / "Sounds" / (c.name + ".wav")));
    ASSERT_TRUE(info.has_value()) << c.name << ".wav missing or not a WAV";
    EXPECT_EQ(info->format, 1u) << "not PCM";
    EXPECT_EQ(info->channels, 1u);
    EXPECT_EQ(info->rate, 44100u);
    EXPECT_EQ(info->bits, 16u);
    EXPECT_GE(info->seconds, c.min_seconds);
    EXPECT_LE(info->seconds, c.max_seconds);
}

INSTANTIATE_TEST_SUITE_P(Effects, Sound,
                         ::testing::Values(SoundCase{"BotonBeep", 0.1, 0.2}, SoundCase{"CartaGira", 0.05, 0.6},
                                           SoundCase{"Pareja", 0.1, 1.5}, SoundCase{"Combo", 0.1, 1.5},
                                           SoundCase{"Combo2", 0.1, 1.5}, SoundCase{"Lucky", 0.2, 2.5},
                                           SoundCase{"Gana", 0.5, 3.0}, SoundCase{"MejorPuntaje", 0.5, 3.0},
                                           SoundCase{"CambioTurno", 0.1, 1.5}, SoundCase{"Error", 0.1, 1.0},
                                           SoundCase{"Celebracion", 0.2, 1.2}),
                         [](const auto& test) { return test.param.name; });

// Takes the first format present, in the order FLAC, Ogg, WAV. A FLAC or Ogg file that exists but
// can't be read fails the test; the next format is not tried in its place.
TEST(MenuMusic, IsALoopOf10To30Seconds) {
    const auto music = Assets() / "Music";
    std::optional<double> seconds;
    if (std::filesystem::exists(music / "menu.flac")) {
        if (const auto flac = ReadFlac(ReadFile(music / "menu.flac"))) seconds = flac->seconds;
    } else if (std::filesystem::exists(music / "menu.ogg")) {
        seconds = OggVorbisSeconds(ReadFile(music / "menu.ogg"));
    } else if (const auto wav = ReadWav(ReadFile(music / "menu.wav"))) {
        seconds = wav->seconds;
    }
    ASSERT_TRUE(seconds.has_value()) << "no readable Music/menu.flac, Music/menu.ogg or Music/menu.wav";
    EXPECT_GE(*seconds, 10.0);
    EXPECT_LE(*seconds, 30.0);
}

// The mixer streams the music in its own format (44.1 kHz, 16-bit, mono) as plain PCM: a file
// in another format would be converted, a compressed one decoded, on every mix.
TEST(MusicFiles, ArePcmLoopsInTheMixersFormat) {
    // menu.wav is required here even when the test above finds its music in menu.flac or menu.ogg.
    for (const char* name : {"menu.wav", "game.wav"}) {
        SCOPED_TRACE(name);
        const auto info = ReadWav(ReadFile(Assets() / "Music" / name));
        ASSERT_TRUE(info.has_value()) << "missing or not a WAV";
        EXPECT_EQ(info->format, 1u) << "not PCM";
        EXPECT_EQ(info->rate, 44100u);
        EXPECT_EQ(info->channels, 1u);
        EXPECT_EQ(info->bits, 16u);
        EXPECT_GE(info->seconds, 10.0);
        EXPECT_LE(info->seconds, 30.0);
    }
}

TEST(GameFont, HasSpanishLettersAndPunctuation) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* name : {"Game.ttf", "GameBold.ttf"}) {
        SCOPED_TRACE(name);
        // The font closes at the end of each pass, before TTF_Quit shuts the library down. The
        // size of 24 has no bearing on which glyphs exist.
        const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
            TTF_OpenFont((Assets() / "Fonts" / name).c_str(), 24), &TTF_CloseFont);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        // These characters each fit in one 16-bit unit, which is what TTF_GlyphIsProvided takes.
        for (Uint16 ch : {u'ñ', u'Ñ', u'á', u'é', u'í', u'ó', u'ú', u'ü', u'¿', u'¡'}) {
            EXPECT_TRUE(TTF_GlyphIsProvided(font.get(), ch)) << "missing U+" << std::hex << ch;
        }
    }
    TTF_Quit();
}

TEST(Credits, ShipBesideTheAssets) {
    // An empty text fails both searches, and the licence names must match letter for letter.
    const std::string credits = ReadFile(Assets() / "CREDITS.md");
    EXPECT_NE(credits.find("CC BY 4.0"), std::string::npos);
    EXPECT_NE(credits.find("SIL Open Font License"), std::string::npos);
}

}  // namespace
