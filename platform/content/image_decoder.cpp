#include "platform/content/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace content {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void PrepareImageDecoding() {
    // IMG_Init's first call per format is not thread-safe; later calls only read its flags.
    IMG_Init(IMG_INIT_PNG);
}

SurfacePtr DecodeImage(const std::filesystem::path& file, std::string* error) {
#if defined(__SANITIZE_ADDRESS__)
    // A failed decode makes SDL allocate per-thread error storage that it frees only for
    // threads it created itself; on a worker that is a small, bounded, expected leak.
    __lsan_disable();
#endif
    SurfacePtr decoded(IMG_Load(file.c_str()));
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    if (!decoded) {
        *error = "no se puede leer la imagen " + file.filename().string() + ": " + IMG_GetError();
        return nullptr;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32) return decoded;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) *error = "no se puede convertir la imagen " + file.filename().string() + ": " + SDL_GetError();
    return converted;
}

}  // namespace content
