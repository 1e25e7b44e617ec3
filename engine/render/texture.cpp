#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Texture::Texture(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    gpuCache.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        if (error) *error = "cannot decode image '" + file.string() + "': " + IMG_GetError();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(file.stem().string(), surface);
    if (!texture->surface()) {
        if (error) *error = "cannot convert image '" + file.string() + "'";
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(const std::string& name, int size, unsigned rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                         static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)));
    return std::make_shared<Texture>(name, s);
}

}  // namespace engine
