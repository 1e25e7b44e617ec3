/*
 * Decodes a PNG row by row with libpng and feeds each row to a resizer that writes into the
 * destination surface. DecodePngResized creates the surface and leaves the work to DecodePngInto,
 * which reads the header, sets up the resizer and then reads the rows. A Decode object carries the
 * state between these steps and receives libpng's error text.
 */
#include "engine/render/png_file.h"

#include "engine/render/resample.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Decode {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    RowResizer* resizer = nullptr;
    std::vector<std::uint32_t> row;
    int width = 0, height = 0;
    char message[160] = {};
    bool interlaced = false;
};

void OnError(png_structp png, png_const_charp message) {
    auto* d = static_cast<Decode*>(png_get_error_ptr(png));
    std::snprintf(d->message, sizeof d->message, "%s", message);
    // libpng does not allow an error handler to return. The jump lands in the setjmp of the reader
    // now running, which is why ReadHeader and ReadRows each set their own.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing in this frame needs destroying, and the resizer
// and buffers live in `d`, outside it.
bool ReadHeader(Decode& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_init_io(d.png, d.file);
    png_read_info(d.png, d.info);
    if (png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE) {
        d.interlaced = true;
        return false;
    }
    png_set_expand(d.png);  // palette and grey to 8-bit channels, a transparent colour to alpha
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xff, PNG_FILLER_AFTER);
    // Has to follow the transforms above, so that the row size checked below is the converted one.
    png_read_update_info(d.png, d.info);
    d.width = static_cast<int>(png_get_image_width(d.png, d.info));
    d.height = static_cast<int>(png_get_image_height(d.png, d.info));
    // Guards the row buffer: a picture 100 pixels wide must give rows of exactly 400 bytes, or
    // png_read_row would not fit the 100 32-bit values allocated for it.
    return png_get_rowbytes(d.png, d.info) == static_cast<png_size_t>(d.width) * 4;
}

bool ReadRows(Decode& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    for (int y = 0; y < d.height; ++y) {
        png_read_row(d.png, reinterpret_cast<png_bytep>(d.row.data()), nullptr);
        d.resizer->Push(d.row.data());
    }
    return true;
}

}  // namespace

SDL_Surface* DecodePngResized(const std::filesystem::path& file, int width, int height, std::uint32_t format,
                              std::string* error) {
    if (width <= 0 || height <= 0 || SDL_BYTESPERPIXEL(format) != 4) {
        if (error) *error = "cannot decode image '" + file.string() + "': no size or format to decode it at";
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!out) {
        if (error) *error = "cannot decode image '" + file.string() + "': " + SDL_GetError();
        return nullptr;
    }
    if (!DecodePngInto(file, *out, error)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool DecodePngInto(const std::filesystem::path& file, SDL_Surface& out, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = "cannot decode image '" + file.string() + "': " + why;
        return false;
    };
    if (out.w <= 0 || out.h <= 0 || out.format->BytesPerPixel != 4) return fail("no size or format to decode it at");
    Decode d;
    d.file = std::fopen(file.c_str(), "rb");
    if (!d.file) return fail("cannot open it");
    // Closes the file on every return from here on, after release() has ended libpng's use of it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(d.file, std::fclose);
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    // Copes with structs that were not created. Every return below must call it first, since
    // nothing else frees them.
    const auto release = [&] { png_destroy_read_struct(d.png ? &d.png : nullptr, d.info ? &d.info : nullptr, nullptr); };
    if (!d.info) {
        release();
        return fail("out of memory");
    }
    if (!ReadHeader(d)) {
        release();
        return fail(d.interlaced ? "interlaced" : d.message[0] ? d.message : "unexpected pixel layout");
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is how ReadHeader
    // has libpng deliver them.
    SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        release();
        return fail(SDL_GetError());
    }
    RowResizer resizer(d.width, d.height, *rgba, &out);
    d.resizer = &resizer;
    d.row.resize(static_cast<std::size_t>(d.width));
    const bool ok = ReadRows(d);
    SDL_FreeFormat(rgba);
    release();
    // The message is empty when libpng raised no error but the resizer still lacks rows. On
    // failure `out` may already hold part of the picture.
    if (!ok || !resizer.done()) return fail(d.message[0] ? d.message : "its rows end early");
    return true;
}

}  // namespace engine
