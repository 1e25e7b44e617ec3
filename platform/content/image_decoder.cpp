#include "platform/content/image_decoder.h"

#include "engine/core/sanitizers.h"
#include "engine/store/atomic_file.h"
#include "platform/content/png_structure.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#if defined(GEMELAS_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace content {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void PrepareImageDecoding() {
    // IMG_Init's first call per format is not thread-safe; later calls only read its flags.
    IMG_Init(IMG_INIT_PNG);
}

SurfacePtr DecodeImage(const std::filesystem::path& file, std::string* error) {
    const auto bytes = engine::ReadWholeFile(file);
    if (!bytes) {
        *error = "no se puede leer la imagen " + file.filename().string();
        return nullptr;
    }
    return DecodeImageBytes(*bytes, file.filename().string(), error);
}

SurfacePtr DecodeImageBytes(std::string_view bytes, const std::string& name, std::string* error) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        *error = "no se puede leer la imagen " + name + ": es demasiado grande";
        return nullptr;
    }
    if (auto why = PngStructureError(bytes)) {
        *error = "no se puede leer la imagen " + name + ": " + *why;
        return nullptr;
    }
#if defined(GEMELAS_ASAN)
    // A failed decode makes SDL allocate per-thread error storage that it frees only for
    // threads it created itself; on a worker that is a small, bounded, expected leak.
    __lsan_disable();
#endif
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
#if defined(GEMELAS_ASAN)
    __lsan_enable();
#endif
    if (!decoded) {
        *error = "no se puede leer la imagen " + name + ": " + IMG_GetError();
        return nullptr;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32) return decoded;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) *error = "no se puede convertir la imagen " + name + ": " + SDL_GetError();
    return converted;
}

}  // namespace content
