#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/render/scene_walk.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An uploaded copy of a Texture, destroyed with it unless its renderer went first.
struct GpuTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> owner;
    ~GpuTexture() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), text_(sdl) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    text_.Clear();
    generation_.reset();  // textures uploaded by us are destroyed with the SDL renderer
}

void Renderer::InvalidateTextures() {
    Flush();
    text_.Clear();
    generation_ = std::make_shared<int>(0);
}

SDL_Texture* Renderer::Upload(const Texture& texture) {
    if (texture.gpuOwner == generation_.get() && texture.gpuCache) {
        auto* gpu = static_cast<GpuTexture*>(texture.gpuCache.get());
        if (!gpu->owner.expired()) return gpu->texture;
    }
    if (!texture.surface()) return nullptr;
    auto gpu = std::make_shared<GpuTexture>();
    gpu->texture = SDL_CreateTextureFromSurface(sdl_, texture.surface());
    if (!gpu->texture) {
        Log::Warning("cannot upload texture '" + texture.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu->texture, SDL_ScaleModeLinear);
    gpu->owner = generation_;
    texture.gpuCache = gpu;
    texture.gpuOwner = generation_.get();
    return gpu->texture;
}

void Renderer::DrawScene(Engine& engine) {
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    const Color bg = engine.camera().backgroundColor;
    SDL_RenderSetClipRect(sdl_, nullptr);
    clip_.reset();
    clipBounds_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    SDL_SetRenderDrawColor(sdl_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(sdl_);
    triangles_ = 0;
    WalkScene(engine, [this](const Node& node, const WalkState& state) {
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            const Component* c = node.component(i);
            if (!c->enabled()) continue;
            const auto* drawable = FastCast<const Drawable>(c);
            if (!drawable) continue;
            SetClip(state.clip);
            drawable->Draw(*this, state);
        }
    });
    Flush();
    SDL_RenderSetClipRect(sdl_, nullptr);
    text_.EndFrame();
    ++framesDrawn_;
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    const Rect full{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!clip) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        clipBounds_ = full;
        return;
    }
    // Pixels whose centres fall inside; SDL's rectangle has its origin at the top.
    const int x0 = static_cast<int>(std::lround(clip->x)), x1 = static_cast<int>(std::lround(clip->x + clip->w));
    const int y0 = static_cast<int>(std::lround(clip->y)), y1 = static_cast<int>(std::lround(clip->y + clip->h));
    SDL_Rect r{x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // nothing visible, but not "no clip"
    SDL_RenderSetClipRect(sdl_, &r);
    clipBounds_ = *clip;
}

void Renderer::Flush() {
    if (indices_.empty()) return;
    if (SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
    }
    triangles_ += indices_.size() / 3;
    vertices_.clear();
    indices_.clear();
}

void Renderer::Emit(SDL_Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local,
                    std::span<const Vec2> uv, std::span<const int> indices, Color color) {
    if (local.empty() || indices.empty() || color.a <= 0) return;
    // Cull what lies wholly outside the clip (long scroll lists, off-screen cards).
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    const std::size_t first = vertices_.size();
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const float h = static_cast<float>(height_);
    // Upright quads land on whole pixels, so that neighbouring pieces (the nine parts of a
    // sliced image) meet without a seam and text stays sharp.
    const bool upright = toScreen.b == 0 && toScreen.c == 0;
    for (std::size_t i = 0; i < local.size(); ++i) {
        Vec2 p = toScreen.Apply(local[i]);
        if (upright) p = {std::round(p.x), std::round(p.y)};
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        vertices_.push_back(SDL_Vertex{{p.x, h - p.y}, c, {t.x, 1.0f - t.y}});
    }
    const Rect& b = clipBounds_;
    if (x1 < b.x || x0 > b.x + b.w || y1 < b.y || y0 > b.y + b.h) {
        vertices_.resize(first);
        return;
    }
    for (int index : indices) indices_.push_back(static_cast<int>(first) + index);
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color) {
    const Vec2 points[4] = {{local.x, local.y}, {local.x + local.w, local.y}, {local.x, local.y + local.h},
                            {local.x + local.w, local.y + local.h}};
    const Vec2 coords[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}};
    static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
    Emit(texture, toScreen, points, coords, kQuad, color);
}

void Renderer::DrawQuad(const Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color) {
    SDL_Texture* gpu = texture ? Upload(*texture) : nullptr;
    if (texture && !gpu) return;
    DrawQuad(gpu, toScreen, local, uv, color);
}

void Renderer::DrawMesh(const Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local,
                        std::span<const Vec2> uv, std::span<const int> indices, Color color) {
    SDL_Texture* gpu = texture ? Upload(*texture) : nullptr;
    if (texture && !gpu) return;
    Emit(gpu, toScreen, local, uv, indices, color);
}

}  // namespace engine
