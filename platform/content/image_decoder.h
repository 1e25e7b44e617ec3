#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace content {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Makes SDL_image ready for decoding on worker threads; call once on the main thread.
void PrepareImageDecoding();
/// Decodes an image file (PNG) into an RGBA32 surface, on any thread; null with `error` set.
SurfacePtr DecodeImage(const std::filesystem::path& file, std::string* error);
/// The same for bytes already read (and verified) named `name`. The PNG's chunk structure is
/// checked before the decoder sees it.
SurfacePtr DecodeImageBytes(std::string_view bytes, const std::string& name, std::string* error);

}  // namespace content
