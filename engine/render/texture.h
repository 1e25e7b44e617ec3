#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace engine {

using SurfaceHandle = std::shared_ptr<SDL_Surface>;

/// An image (RGBA pixels). Decoding may happen on any thread; the renderer makes its GPU
/// copies lazily on the main thread. Shared by every sprite that shows it.
///
/// An image read from a file lets its pixels go once the renderer holds its copies, and reads
/// them again from the file when a copy must be made anew (another size, a lost device): the
/// game keeps no second copy of its art in memory. Images made in code keep their pixels.
class Texture {
public:
    /// Reads the pixels again (a new surface, or null with the reason logged).
    using Reader = std::function<SDL_Surface*()>;
    /// Reads them straight into a smaller picture (any 32-bit format, at its size); false when
    /// it cannot, and the whole picture is read then.
    using SizedReader = std::function<bool(SDL_Surface& out)>;

    /// Takes ownership of `surface` (converted to RGBA32). With a `reader` the pixels may be
    /// let go and read again; `width` and `height` stay those of `surface`.
    Texture(std::string name, SDL_Surface* surface, Reader reader = {});
    /// An image of `width` × `height` whose pixels `reader` reads when they are first wanted.
    Texture(std::string name, int width, int height, Reader reader, SizedReader sized = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels held in memory; null once they were let go.
    SDL_Surface* surface() const;
    /// The pixels, held or read (and then held until let go); null when they cannot be read.
    SurfaceHandle Pixels() const;
    /// The pixels for a copy of `width` × `height`: the held ones, else read straight at that
    /// size (in ARGB8888) when the image can be, then not kept, else as Pixels().
    SurfaceHandle PixelsFor(int width, int height) const;
    /// Writes the picture at `out`'s size (any 32-bit format) into `out`: from the held pixels,
    /// else read straight at that size when the image can be, else as Pixels(). False when
    /// its pixels cannot be read.
    bool PixelsInto(SDL_Surface& out) const;
    /// Frees the held pixels when they can be read again; true when none are held afterwards.
    bool ReleasePixels() const;
    bool rereadable() const { return static_cast<bool>(reader_); }

    /// Decodes a PNG (or any SDL_image format); null with `error` set when it cannot. The
    /// image reads the file again when it needs its pixels after letting them go.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    /// The image in `file`, decoded when it is first drawn: a PNG's size is read from its
    /// header now (any other image is decoded now). Null with `error` set when the file
    /// cannot be read or is no image.
    static std::shared_ptr<Texture> Open(const std::filesystem::path& file, std::string* error = nullptr);
    /// A plain square of one colour, for placeholders and tests.
    static std::shared_ptr<Texture> Solid(const std::string& name, int size, unsigned rgba);

    /// Renderer-owned cache slot (opaque to everyone else).
    mutable std::shared_ptr<void> gpuCache;
    mutable const void* gpuOwner = nullptr;

private:
    std::string name_;
    Reader reader_;
    SizedReader sized_;
    mutable std::mutex mutex_;  // the pixels may be let go on the main thread while a worker asks for them
    mutable SurfaceHandle surface_;
    int width_ = 0, height_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Owns `surface` (freed with SDL_FreeSurface); null stays null.
SurfaceHandle AdoptSurface(SDL_Surface* surface);
/// `surface` as RGBA32, taking ownership (the original is freed when converted); null on failure.
SDL_Surface* ToRgba32(SDL_Surface* surface);

}  // namespace engine
