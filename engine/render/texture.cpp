/*
 * Holds images whose pixels can be let go and read again through a stored function. Open takes a
 * PNG's size from its header and leaves decoding for later, while Load decodes at once. Pixels,
 * PixelsFor and PixelsInto prefer the pixels in surface_, then a read straight at the wanted size,
 * then a full read that is kept. The mutex guards surface_, and shared handles keep pixels alive
 * for whoever is using them after ReleasePixels has let go.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/resample.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

namespace engine {

SurfaceHandle AdoptSurface(SDL_Surface* surface) {
    // An empty handle for null, so testing the handle tells whether there are pixels.
    if (!surface) return nullptr;
    return SurfaceHandle(surface, SDL_FreeSurface);
}

SDL_Surface* ToRgba32(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed even when the conversion failed, so the caller's old pointer is dead unless the same
    // one comes back.
    SDL_FreeSurface(surface);
    return converted;
}

// When the surface is null or cannot be converted, the size stays 0 × 0 and no pixels are held.
Texture::Texture(std::string name, SDL_Surface* surface, Reader reader)
    : name_(std::move(name)), reader_(std::move(reader)), surface_(AdoptSurface(ToRgba32(surface))) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::Texture(std::string name, int width, int height, Reader reader, SizedReader sized)
    : name_(std::move(name)), reader_(std::move(reader)), sized_(std::move(sized)), width_(width), height_(height) {}

// gpuCache is declared before the private members and would be destroyed after them; resetting it
// here lets it go while the rest of the object is whole.
Texture::~Texture() { gpuCache.reset(); }

SDL_Surface* Texture::surface() const {
    std::lock_guard lock(mutex_);
    // The lock covers the read of the pointer and not its later use: ReleasePixels may free the
    // surface. Pixels() gives a handle that holds it.
    return surface_.get();
}

SurfaceHandle Texture::Pixels() const {
    {
        std::lock_guard lock(mutex_);
        if (surface_) return surface_;
    }
    if (!reader_) return nullptr;
    // Decoded with the mutex free, so other callers do not wait for the file. Two threads may
    // therefore read the same image at once.
    SurfaceHandle read = AdoptSurface(ToRgba32(reader_()));
    if (!read) {
        Log::Warning("image '" + name_ + "' cannot be read");
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // The first thread to finish has its pixels kept; a later one drops its own copy and returns
    // the kept one, so both share a surface.
    if (!surface_) surface_ = read;
    return surface_;
}

SurfaceHandle Texture::PixelsFor(int width, int height) const {
    {
        std::lock_guard lock(mutex_);
        if (surface_) return surface_;
    }
    // Neither side may be larger and at least one must be smaller: for a 512 × 512 image, 512 ×
    // 256 qualifies, while 600 × 100 does not.
    if (sized_ && width > 0 && height > 0 && width <= width_ && height <= height_ && (width < width_ || height < height_)) {
        SurfaceHandle small = AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        // A failed read frees the small surface and falls through to the whole picture.
        if (small && sized_(*small)) return small;
    }
    return Pixels();
}

bool Texture::PixelsInto(SDL_Surface& out) const {
    SurfaceHandle held;
    {
        std::lock_guard lock(mutex_);
        // The handle keeps the pixels alive through the work below, even if they are released
        // meanwhile.
        held = surface_;
    }
    const bool smaller = out.w <= width_ && out.h <= height_ && (out.w < width_ || out.h < height_);
    if (!held && sized_ && out.w > 0 && out.h > 0 && smaller && sized_(out)) return true;
    const SurfaceHandle whole = held ? held : Pixels();
    if (!whole) return false;
    // At equal size a change of pixel format is enough, with no filtering.
    if (whole->w == out.w && whole->h == out.h)
        return SDL_ConvertPixels(out.w, out.h, whole->format->format, whole->pixels, whole->pitch, out.format->format,
                                 out.pixels, out.pitch) == 0;
    if (out.w >= whole->w && out.h >= whole->h && out.format->BytesPerPixel == 4) {
        // Enlarged by SDL's own linear stretch, from the pixels a copy at the file's size holds:
        // the very pixels SDL's renderer draws when it stretches that copy.
        SDL_Surface* same = SDL_ConvertSurfaceFormat(whole.get(), out.format->format, 0);
        const bool done = same && SDL_SoftStretchLinear(same, nullptr, &out, nullptr) == 0;
        SDL_FreeSurface(same);
        return done;
    }
    // Reached when a side shrinks, including when the other one grows.
    return ResizeInto(whole.get(), out);
}

bool Texture::ReleasePixels() const {
    std::lock_guard lock(mutex_);
    // Without a reader the pixels could not be had again, so they stay and the result is false.
    // Handles given out earlier keep the surface alive until they are dropped.
    if (reader_) surface_.reset();
    return !surface_;
}

namespace {

Texture::Reader FileReader(const std::filesystem::path& file) {
    // The path is captured by value, since the function is kept in the texture and runs long after
    // this call.
    return [file]() -> SDL_Surface* {
        SDL_Surface* read = IMG_Load(file.c_str());
        if (!read) Log::Warning("cannot decode image '" + file.string() + "': " + IMG_GetError());
        return read;
    };
}

// Width and height from a PNG's header (its first chunk is IHDR); nullopt for anything else.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // The 24 bytes run through the signature, the chunk's length and name, then width at 16 and
    // height at 20. A shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    // The numbers are stored high byte first: 00 00 02 80 is 640.
    const auto big = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
               std::uint32_t{h[at + 3]};
    };
    constexpr std::uint32_t kLargest = 16384;  // larger than any art of the game; a broken header
    const std::uint32_t w = big(16), hgt = big(20);
    // Checked while still unsigned, so a huge value cannot turn negative in the casts below.
    if (w == 0 || hgt == 0 || w > kLargest || hgt > kLargest) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(hgt)};
}

}  // namespace

std::shared_ptr<Texture> Texture::Open(const std::filesystem::path& file, std::string* error) {
    const std::string extension = file.extension().string();
    // Other spellings such as ".Png" take the Load path and are decoded at once.
    if (extension != ".png" && extension != ".PNG") return Load(file, error);
    const auto size = PngSize(file);
    if (!size) {
        if (error) *error = "cannot decode image '" + file.string() + "': not a PNG file, or its header is broken";
        return nullptr;
    }
    // Returning false makes the caller decode the whole picture, so a failure here is logged as
    // information.
    auto sized = [file](SDL_Surface& out) {
        std::string why;
        const bool read = DecodePngInto(file, out, &why);
        if (!read) Log::Info(why + "; decoding it whole");
        return read;
    };
    // Pixel data damaged behind a good header goes unnoticed here; it shows when Pixels() returns
    // null.
    return std::make_shared<Texture>(file.stem().string(), size->first, size->second, FileReader(file), sized);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        if (error) *error = "cannot decode image '" + file.string() + "': " + IMG_GetError();
        return nullptr;
    }
    // The texture owns the surface from here on, so the failure path below has nothing to free.
    auto texture = std::make_shared<Texture>(file.stem().string(), surface, FileReader(file));
    if (!texture->surface()) {
        if (error) *error = "cannot convert image '" + file.string() + "'";
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(const std::string& name, int size, unsigned rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The colour reads as 0xRRGGBBAA: 0xff0000ff is opaque red.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                         static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)));
    // Made with no reader, so ReleasePixels leaves these pixels in memory.
    return std::make_shared<Texture>(name, s);
}

}  // namespace engine
