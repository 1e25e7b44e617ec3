#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

/// An image in memory (RGBA pixels). Decoding may happen on any thread; the renderer makes
/// its GPU copy lazily on the main thread. Shared by every sprite that shows it.
class Texture {
public:
    /// Takes ownership of `surface` (converted to RGBA32).
    Texture(std::string name, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

    /// Decodes a PNG (or any SDL_image format); null with `error` set when it cannot.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    /// A plain square of one colour, for placeholders and tests.
    static std::shared_ptr<Texture> Solid(const std::string& name, int size, unsigned rgba);

    /// Renderer-owned cache slot (opaque to everyone else).
    mutable std::shared_ptr<void> gpuCache;
    mutable const void* gpuOwner = nullptr;

private:
    std::string name_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
