/*
 * Locates the generated decks and inspects their pictures for the tests. The size is read straight
 * from the PNG header, while thumbnails and alpha values decode the whole picture through
 * SDL_image into one common pixel layout. Failures come back as values (no size, an empty
 * thumbnail, -1), so the calling test decides what to report.
 */
#include "tests/tools/generated_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <openssl/evp.h>

#include <cmath>
#include <memory>

namespace generated {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface LoadRgba(const std::filesystem::path& png) {
    Surface loaded(IMG_Load(png.c_str()));
    if (!loaded) return nullptr;
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which PixelAt's callers rely
    // on. The result is null when the conversion fails.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const std::uint8_t* PixelAt(const SDL_Surface& s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than four times the width.
    return static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast to an unsigned byte stops values from 0x80 up from being sign-extended over the
    // higher bytes. The bytes 0, 0, 1, 0 give 256. The caller makes sure that four bytes are
    // there.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

}  // namespace

std::filesystem::path Dir() { return GEMELAS_GENERATED_DIR; }

std::filesystem::path DeckDir(std::string_view key) {
    static constexpr std::array<std::string_view, 7> kBuiltIn = {
        "c_musica", "c_frutas", "c_cartoon", "c_animales", "c_logos", "c_mobile", "c_vehiculos"};
    for (auto b : kBuiltIn) {
        if (b == key) return Dir() / "assets" / "Decks" / std::string(key);
    }
    // Any key that is not built in ends up here, even an unknown one; the folder is not checked.
    return Dir() / "content-host" / std::string(key);
}

std::optional<PngSize> ReadPngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the first chunk: length (13), "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // The 24 bytes required above are the signature (8), length (4), type (4), width (4) and
    // height (4), so both reads stay inside.
    return PngSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: 0xaf becomes "af". The 32 bytes of SHA-256 make 64
        // characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

std::vector<float> Thumbnail(const std::filesystem::path& png) {
    constexpr int kCells = 16;
    Surface s = LoadRgba(png);
    if (!s || s->w != 256 || s->h != 256) return {};
    const int cell = s->w / kCells;
    std::vector<float> thumb(kCells * kCells * 3, 0.0f);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = PixelAt(*s, x, y);
            const float a = static_cast<float>(p[3]) / 255.0f;
            // Each cell covers 16 x 16 pixels and holds three sums. The pixel x = 20, y = 40 falls
            // in column 1 of row 2, so its red goes to (2 * 16 + 1) * 3 = 99.
            const std::size_t at = static_cast<std::size_t>(((y / cell) * kCells + x / cell) * 3);
            // Weighting by alpha makes transparent pixels count as black, whatever colour they
            // hide.
            for (int c = 0; c < 3; ++c) thumb[at + static_cast<std::size_t>(c)] += static_cast<float>(p[c]) * a;
        }
    }
    for (float& v : thumb) v /= static_cast<float>(cell * cell);
    return thumb;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    // Thumbnails that can't be compared give 0, the same as identical ones, so callers must rule
    // out empty ones first.
    if (a.size() != b.size() || a.empty()) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    // The mean difference per channel on the 0 to 255 scale: half the values off by 10 gives 5.
    return sum / static_cast<float>(a.size());
}

int AlphaAt(const std::filesystem::path& png, int x, int y) {
    Surface s = LoadRgba(png);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
    return PixelAt(*s, x, y)[3];
}

}  // namespace generated
