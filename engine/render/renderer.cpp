#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/render/resample.h"
#include "engine/render/rounding.h"
#include "engine/render/scene_walk.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <tuple>
#include <utility>

namespace engine {

struct GpuTexture;

struct Renderer::Uploads {
    std::unordered_set<GpuTexture*> live;
};

// The uploaded copies of one Texture at the sizes it is drawn at, destroyed with it unless
// their renderer went first.
struct GpuTexture {
    struct Copy {
        SDL_Texture* texture = nullptr;
        SizePx size;
        std::uint64_t used = 0;  // the frame that last drew it
        std::unique_ptr<SpanImage> spans;  // on the software renderer
    };
    std::vector<Copy> copies;
    struct Miss {
        SizePx size;
        std::uint64_t frame = 0;
        bool running = false;  // also asked for in the frame before `frame`
    };
    std::array<Miss, 4> misses;  // the last sizes asked for that had no copy, and when

    // Notes a size asked for in `frame`; true when it was also asked for in the frame before.
    bool Missed(SizePx size, std::uint64_t frame) {
        if (askedFrame != frame) {
            askedBefore = askedFrame + 1 == frame ? askedNow : 0;
            askedFrame = frame;
            askedNow = 0;
        }
        Miss* slot = &misses[0];
        for (Miss& miss : misses) {
            if (miss.size == size) {
                // Asked again in the same frame (another card of the same size): same answer.
                if (miss.frame != frame) {
                    ++askedNow;
                    miss.running = miss.frame + 1 == frame;
                    miss.frame = frame;
                }
                return miss.running;
            }
            if (miss.frame < slot->frame) slot = &miss;
        }
        *slot = {size, frame, false};
        ++askedNow;
        return false;
    }
    // An image drawn at more sizes at once than are followed never settles: it asks for no
    // more frames then, and draws from the copies it has.
    bool Crowded() const { return askedBefore > static_cast<int>(misses.size()); }
    std::uint64_t askedFrame = 0;
    int askedNow = 0, askedBefore = 0;  // sizes without a copy asked for in this frame and the one before
    bool unreadable = false;
    bool pixelsLetGo = false;
    std::weak_ptr<Renderer::Uploads> owner;

    explicit GpuTexture(const std::shared_ptr<Renderer::Uploads>& uploads) : owner(uploads) { uploads->live.insert(this); }
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() {
        const auto uploads = owner.lock();
        if (!uploads) return;  // the renderer went first, and its textures with it
        uploads->live.erase(this);
        Forget();
    }
    void Forget() {
        for (const Copy& copy : copies) SDL_DestroyTexture(copy.texture);
        copies.clear();
    }
};

namespace {

// Appends a handful of plain values (a piece's points), without vector::insert's work per call.
template <class T>
void Append(std::vector<T>& to, std::span<const T> items) {
    for (const T& item : items) to.push_back(item);
}


// The size an upright whole picture covers once it lands on whole pixels, as Emit puts it;
// for a turned one the lengths of its sides. Along the picture's own axes.
SizePx PixelSize(const Affine2D& toScreen, const Rect& local) {
    if (toScreen.b == 0 && toScreen.c == 0) {
        const Vec2 p0 = toScreen.Apply({local.x, local.y}), p1 = toScreen.Apply({local.x + local.w, local.y + local.h});
        return {RoundToInt(std::abs(p1.x - p0.x)), RoundToInt(std::abs(p1.y - p0.y))};
    }
    return {RoundToInt(toScreen.ApplyVector({local.w, 0}).Length()), RoundToInt(toScreen.ApplyVector({0, local.h}).Length())};
}

// Marks (as SDL texture user data) copies whose every pixel is opaque.
constexpr char kOpaqueMark = 1;

bool Opaque(const SDL_Surface& s) {
    if (!s.format->Amask) return true;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & s.format->Amask) != s.format->Amask) return false;
    }
    return true;
}

Uint8 Channel(float v) { return static_cast<Uint8>(RoundToInt(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Texture coordinates of a quad's corners spanning the picture from edge to edge.
bool WholePicture(std::span<const Vec2> uv) {
    float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    for (const Vec2& t : uv) {
        u0 = std::min(u0, t.x);
        u1 = std::max(u1, t.x);
        v0 = std::min(v0, t.y);
        v1 = std::max(v1, t.y);
    }
    return u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1;
}

// Two triangles of a recorded piece covering an upright rectangle, with its texture laid
// straight over it.
struct Quad {
    SDL_Rect bounds;  // pixels it may touch, with a pixel of margin
    SDL_Rect texels;  // the texture's area drawn over it
    // The texels SDL's software renderer stretches over it: it takes the quad for a copy of
    // a rectangle whose corner and size it truncates from the products of texture
    // coordinates and size (so 0.5333333 x 30 gives 15 less 14, one texel, not two).
    SDL_Rect copied;
    bool onTexels;    // that area's edges fall on whole texels
    bool ownSize;     // drawn pixel for pixel
    bool mirrored;    // the texture runs right to left or bottom to top
};

// SDL's scaled blit of a quad drawing `pixels` pixels from `texels` texels along one axis,
// cut to `cut` pixels from `at` (within it): whether the texels it then stretches, rounded as
// SDL rounds them, stay within the quad's own (`past` texels beyond), and are not none.
bool CutStaysOnTexels(int start, int pixels, int first, int texels, int at, int cut, int past) {
    if (pixels <= 0 || texels <= 0 || cut <= 0) return false;
    const double scaling = static_cast<double>(pixels) / texels;
    double s0 = first, s1 = first + texels;
    double d0 = start - at, d1 = d0 + pixels;
    if (d0 < 0) {
        s0 -= d0 / scaling;
        d0 = 0;
    }
    if (d1 > cut) {
        s1 -= (d1 - cut) / scaling;
        d1 = cut;
    }
    const int from = static_cast<int>(std::round(s0)), count = static_cast<int>(std::round(s1 - s0));
    return count >= 1 && from >= first - past && from + count <= first + texels + past;
}

// The cut of [at, at + cut) or one a few pixels wider within the quad that SDL draws from the
// quad's own texels (see above); none if only the whole quad does.
std::optional<std::pair<int, int>> CutOnTexels(int start, int pixels, int first, int texels, int at, int cut, int past) {
    const int reach = 2 + pixels / std::max(texels, 1);
    for (int more = 0; more <= reach; ++more)
        for (const int before : {0, more}) {
            const int from = std::max(start, at - before), to = std::min(start + pixels, at + cut + more - before);
            if (CutStaysOnTexels(start, pixels, first, texels, from, to - from, past)) return std::pair{from, to - from};
        }
    return std::nullopt;
}

std::optional<Quad> QuadOf(const SDL_Vertex* vertices, std::span<const int> six, int tw, int th) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i : six) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    // Each corner once per triangle, the texture coordinate following the corner's side.
    std::optional<float> us[2], vs[2];
    int corners[2] = {0, 0};
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[six[3 * t + k]];
            const bool right = v.position.x == x1, bottom = v.position.y == y1;
            if ((!right && v.position.x != x0) || (!bottom && v.position.y != y0)) return std::nullopt;
            std::optional<float>& u = us[right];
            std::optional<float>& w = vs[bottom];
            if ((u && *u != v.tex_coord.x) || (w && *w != v.tex_coord.y)) return std::nullopt;
            u = v.tex_coord.x;
            w = v.tex_coord.y;
            const int bit = 1 << (2 * bottom + right);
            if (corners[t] & bit) return std::nullopt;
            corners[t] |= bit;
        }
    // Together all four corners, meeting on a diagonal.
    const int shared = corners[0] & corners[1];
    if ((corners[0] | corners[1]) != 15 || (shared != 0b1001 && shared != 0b0110)) return std::nullopt;
    const float ta = std::min(*us[0], *us[1]) * static_cast<float>(tw), tb = std::max(*us[0], *us[1]) * static_cast<float>(tw);
    const float sa = std::min(*vs[0], *vs[1]) * static_cast<float>(th), sb = std::max(*vs[0], *vs[1]) * static_cast<float>(th);
    const auto whole = [](float f) { return std::abs(f - Round(f)) < 1e-3f; };
    Quad quad;
    quad.ownSize = std::abs((tb - ta) - (x1 - x0)) < 0.01f && std::abs((sb - sa) - (y1 - y0)) < 0.01f;
    quad.onTexels = whole(ta) && whole(tb) && whole(sa) && whole(sb) && tb > ta && sb > sa;
    quad.mirrored = *us[0] > *us[1] || *vs[0] > *vs[1];
    quad.texels = {RoundToInt(ta), RoundToInt(sa), RoundToInt(tb - ta), RoundToInt(sb - sa)};
    quad.copied.x = static_cast<int>(ta);
    quad.copied.y = static_cast<int>(sa);
    quad.copied.w = static_cast<int>(tb - static_cast<float>(quad.copied.x));
    quad.copied.h = static_cast<int>(sb - static_cast<float>(quad.copied.y));
    const int left = static_cast<int>(std::floor(x0)) - 1, right = static_cast<int>(std::ceil(x1)) + 1;
    const int top = static_cast<int>(std::floor(y0)) - 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    quad.bounds = {left, top, right - left, bottom - top};
    return quad;
}

bool IsSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* target)
    : sdl_(sdl), target_(target), software_(IsSoftware(sdl)), text_(sdl, software_), uploads_(std::make_shared<Uploads>()) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    list_.vertices.reserve(4096);
    list_.indices.reserve(6144);
    text_.SetCreatedHook([this](SDL_Texture* t) { fresh_.insert(t); });
}

Renderer::~Renderer() {
    text_.Clear();
    uploads_.reset();  // textures uploaded by us are destroyed with the SDL renderer
}

void Renderer::InvalidateTextures() {
    // The device lost what they held, but the textures are still SDL's to free.
    text_.Clear();
    for (GpuTexture* gpu : uploads_->live) gpu->Forget();
    uploads_ = std::make_shared<Uploads>();  // the images make their copies anew
    for (const Retired& r : retired_) SDL_DestroyTexture(r.texture);
    retired_.clear();
    list_ = {};
    last_ = {};
    fresh_.clear();
}

// A picture drawn smaller than itself gets a copy made at the size it is drawn, so that a frame
// blits it pixel for pixel instead of stretching it. A size it only passes through (a card
// turning, a popup growing) is drawn from the nearest copy: a copy is made for the first size
// a picture is drawn at and for a size asked for in two drawn frames running, which then
// replaces the copies no longer drawn. Pictures drawn at their own size or larger, or in
// pieces, have one copy of their own size. Once a copy has been drawn in two frames running,
// an image read from a file lets its pixels go.
SDL_Texture* Renderer::Upload(const Texture& texture, SizePx want) {
    const SizePx natural{texture.width(), texture.height()};
    if (natural.w <= 0 || natural.h <= 0) return nullptr;
    // A picture drawn a little larger than its file (the board's background overlaps the
    // screen's edges) gets a copy at that size on SDL's software renderer, stretched once
    // as SDL would stretch it each frame: drawn pixel for pixel, a redraw can cut it.
    const bool enlarged = software_ && want.w >= natural.w && want.h >= natural.h && !(want == natural) &&
                          20 * want.w <= 21 * natural.w && 20 * want.h <= 21 * natural.h;
    if (!enlarged && (want.w <= 0 || want.h <= 0 || want.w > natural.w || want.h > natural.h)) want = natural;
    auto* gpu = static_cast<GpuTexture*>(texture.gpuCache.get());
    if (!gpu || texture.gpuOwner != uploads_.get() || gpu->owner.expired()) {
        auto fresh = std::make_shared<GpuTexture>(uploads_);
        gpu = fresh.get();
        texture.gpuCache = std::move(fresh);
        texture.gpuOwner = uploads_.get();
    }
    const std::uint64_t frame = framesDrawn_ + 1;  // the frame being drawn
    // Larger copies first: shrinking one looks better than enlarging a smaller one.
    const auto distance = [&](const GpuTexture::Copy& c) {
        return std::abs(c.size.w - want.w) + std::abs(c.size.h - want.h) + (c.size.w < want.w ? natural.w : 0);
    };
    GpuTexture::Copy* nearest = nullptr;
    for (GpuTexture::Copy& copy : gpu->copies) {
        if (copy.size == want) {
            if (copy.used + 1 == frame && !gpu->pixelsLetGo) {
                texture.ReleasePixels();
                gpu->pixelsLetGo = true;
            }
            copy.used = frame;
            return copy.texture;
        }
        if (!nearest || distance(copy) < distance(*nearest)) nearest = &copy;
    }
    if (gpu->unreadable) return nearest ? nearest->texture : nullptr;
    const bool resized = nearest != nullptr;
    SizePx make = want;
    if (!nearest && !enlarged) {
        // The first size it is drawn at may be a moment of an animation: the copy keeps the
        // picture's shape at the larger of the two scales.
        const double scale = std::min(1.0, std::max(static_cast<double>(want.w) / natural.w,
                                                     static_cast<double>(want.h) / natural.h));
        make = {std::max(1, static_cast<int>(std::lround(natural.w * scale))),
                std::max(1, static_cast<int>(std::lround(natural.h * scale)))};
    } else if (nearest) {
        const bool settled = gpu->Missed(want, frame);
        // A copy standing in for another size does not count as drawn at its own.
        if (!settled) {
            if (!gpu->Crowded()) unsettled_ = true;  // draw again: the copy is made if the size stays
            return nearest->texture;
        }
        const auto stale = [&](const GpuTexture::Copy& c) { return c.used + 1 < frame; };
        if (std::any_of(gpu->copies.begin(), gpu->copies.end(), stale)) {
            // The frame being recorded may hold a stale copy standing in: it goes once drawn.
            std::erase_if(gpu->copies, [&](GpuTexture::Copy& c) {
                if (!stale(c)) return false;
                retired_.push_back({c.texture, std::move(c.spans)});
                return true;
            });
        }
        if (gpu->copies.size() >= kCopiesPerImage) {  // all of them in use: stretch the nearest
            return std::min_element(gpu->copies.begin(), gpu->copies.end(),
                                    [&](const auto& x, const auto& y) { return distance(x) < distance(y); })
                ->texture;
        }
    }
    // A picture that changes size (a button's pulse) makes a copy per step: it holds its
    // decoded pixels meanwhile, so the file is read once per change, not once per step, and
    // lets them go again once a copy is drawn in two frames running.
    if (resized && texture.rereadable() && natural.w * natural.h <= kHeldWhileResized) texture.Pixels();
    std::unique_ptr<SpanImage> spans;
    SDL_Texture* made = MakeCopy(texture, make, &spans);
    if (!made) {
        gpu->unreadable = true;  // said once; the copies there are keep being drawn
        return gpu->copies.empty() ? nullptr : gpu->copies.front().texture;
    }
    gpu->copies.push_back({made, make, frame, std::move(spans)});
    ++copiesMade_;
    unsettled_ = true;  // the next frame lets the pixels go
    gpu->pixelsLetGo = false;
    return made;
}

SDL_Texture* Renderer::MakeCopy(const Texture& texture, SizePx size, std::unique_ptr<SpanImage>* spans) {
    if (software_) {
        // Written in place: the texture's pixels are the only copy made.
        SoftwareTexture made = MakeSoftwareTexture(sdl_, size.w, size.h, [&](SDL_Surface& out) { return texture.PixelsInto(out); });
        if (!made.texture) {
            Log::Warning("cannot upload texture '" + texture.name() + "': " +
                         (texture.width() > 0 ? "its pixels cannot be read" : SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        SDL_SetTextureUserData(made.texture, made.spans.get());
        fresh_.insert(made.texture);
        *spans = std::move(made.spans);
        return made.texture;
    }
    const SurfaceHandle pixels = texture.PixelsFor(size.w, size.h);
    if (!pixels) {
        Log::Warning("cannot upload texture '" + texture.name() + "': its pixels cannot be read");
        return nullptr;
    }
    // Copies are made in the format the renderer blends fastest (the one its output uses).
    SurfaceHandle sized = pixels;
    if (size.w != pixels->w || size.h != pixels->h)
        sized = AdoptSurface(ResizeSurface(pixels.get(), size.w, size.h, SDL_PIXELFORMAT_ARGB8888));
    else if (pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        sized = AdoptSurface(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Texture* gpu = sized ? SDL_CreateTextureFromSurface(sdl_, sized.get()) : nullptr;
    if (!gpu) {
        Log::Warning("cannot upload texture '" + texture.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    // A picture with no see-through pixel is copied, not blended, when drawn fully opaque.
    if (Opaque(*sized)) SDL_SetTextureUserData(gpu, const_cast<char*>(&kOpaqueMark));
    fresh_.insert(gpu);
    return gpu;
}

void Renderer::Record(Engine& engine) {
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    list_.vertices.clear();
    list_.indices.clear();
    list_.pieces.clear();
    list_.stretched.clear();
    list_.inputs.clear();
    repeatable_ = last_.valid && last_.width == width_ && last_.height == height_;
    list_.width = width_;
    list_.height = height_;
    list_.background = engine.camera().backgroundColor;
    list_.valid = true;
    clip_.reset();
    clipBounds_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    unsettled_ = false;
    WalkDrawables(engine, [this](const Drawable& drawable, const WalkState& state) {
        SetClip(state.clip);
        drawable.Draw(*this, state);
    });
}

void Renderer::DrawScene(Engine& engine) {
    Record(engine);
    Submit(nullptr);
    EndDraw(engine);
}

SDL_Rect Renderer::DrawChanges(Engine& engine) {
    Record(engine);
    const SDL_Rect whole{0, 0, width_, height_};
    bool full = !last_.valid || last_.width != width_ || last_.height != height_ ||
                !(last_.background == list_.background) || last_.pieces.size() != list_.pieces.size();
    SDL_Rect region{0, 0, 0, 0};
    for (std::size_t i = 0; !full && i < list_.pieces.size(); ++i) {
        const Piece& now = list_.pieces[i];
        const Piece& before = last_.pieces[i];
        if (SamePiece(now, before)) continue;
        for (const SDL_Rect* r : {&now.bounds, &before.bounds}) {
            if (r->w <= 0 || r->h <= 0) continue;
            if (region.w <= 0 || region.h <= 0)
                region = *r;
            else
                SDL_UnionRect(&region, r, &region);
        }
    }
    // A piece that would be drawn differently if cut takes the region to its own edges.
    for (bool grown = region.w > 0 && !full; grown;) {
        grown = false;
        for (const Piece& p : list_.pieces) {
            SDL_Rect both;
            if (p.cuttable || !SDL_IntersectRect(&p.bounds, &region, &both)) continue;
            if (both.w == p.bounds.w && both.h == p.bounds.h) continue;
            if (!p.split) {
                SDL_UnionRect(&region, &p.bounds, &region);
                grown = true;
                continue;
            }
            for (const Stretched* r = list_.stretched.data() + p.stretched; r != list_.stretched.data() + p.stretched + p.stretchedCount; ++r) {
                if (!SDL_IntersectRect(&r->bounds, &region, &both) || SDL_RectEquals(&both, &r->bounds)) continue;
                SDL_Rect needed = r->bounds, on{};
                if (SDL_IntersectRect(&r->pixels, &region, &on)) {
                    const int past = r->flat ? 1 : 0;
                    const auto alongX = r->rows || r->flat ? CutOnTexels(r->pixels.x, r->pixels.w, r->texels.x, r->texels.w, on.x, on.w, past) : std::nullopt;
                    const auto alongY = r->columns || r->flat ? CutOnTexels(r->pixels.y, r->pixels.h, r->texels.y, r->texels.h, on.y, on.h, past) : std::nullopt;
                    if (alongX || alongY) {
                        needed = r->pixels;
                        if (alongX) std::tie(needed.x, needed.w) = *alongX;
                        if (alongY) std::tie(needed.y, needed.h) = *alongY;
                    }
                } else if (r->rows || r->columns || r->flat) {
                    continue;  // only its margin: none of its pixels are redrawn
                }
                SDL_Rect wider;
                SDL_UnionRect(&region, &needed, &wider);
                if (SDL_RectEquals(&wider, &region)) continue;
                region = wider;
                grown = true;
            }
        }
    }
    // Past half the picture, clipping every piece costs more than it spares.
    if (!full && 2 * static_cast<long>(region.w) * region.h > static_cast<long>(width_) * height_) full = true;
    if (full) region = whole;
    if (region.w > 0 && region.h > 0) {
        Submit(full ? nullptr : &region);
        if (checkChanges_ && !full) CheckAgainstWhole(region);
    }
    EndDraw(engine);
    return region;
}

void Renderer::CheckAgainstWhole(const SDL_Rect& region) {
    SDL_Surface* const target = SoftwareTarget();
    if (!target || target->format->BytesPerPixel != 4 || target->w != width_ || target->h != height_) return;
    const auto row = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
    };
    SDL_RenderFlush(sdl_);
    const auto w = static_cast<std::size_t>(target->w);
    partial_.resize(w * static_cast<std::size_t>(target->h));
    for (int y = 0; y < target->h; ++y) std::copy_n(row(y), w, partial_.begin() + static_cast<std::ptrdiff_t>(y * w));
    Submit(nullptr);
    SDL_RenderFlush(sdl_);
    long different = 0;
    for (int y = 0; y < target->h; ++y)
        for (std::size_t x = 0; x < w; ++x) different += row(y)[x] != partial_[static_cast<std::size_t>(y) * w + x];
    ++check_.checked;
    if (different == 0) return;
    ++check_.differed;
    check_.pixels += different;
    Log::Warning("a partial redraw of " + std::to_string(region.w) + "x" + std::to_string(region.h) + " at " + std::to_string(region.x) +
                 "," + std::to_string(region.y) + " differs from the whole frame in " + std::to_string(different) + " pixels");
}

bool Renderer::SamePiece(const Piece& a, const Piece& b) const {
    if (a.repeated) return true;  // `b` itself, taken over
    if (a.texture != b.texture || a.blend != b.blend || a.clip != b.clip || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.texture && fresh_.count(a.texture)) return false;
    if (std::memcmp(&list_.vertices[a.vertex], &last_.vertices[b.vertex], a.vertexCount * sizeof(SDL_Vertex)) != 0)
        return false;
    for (std::size_t k = 0; k < a.indexCount; ++k)
        if (list_.indices[a.index + k] - static_cast<int>(a.vertex) != last_.indices[b.index + k] - static_cast<int>(b.vertex))
            return false;
    return true;
}

void Renderer::Submit(const SDL_Rect* region) {
    SDL_Surface* const target = DirectTarget();
    SDL_RenderSetClipRect(sdl_, region);
    const Color bg = list_.background;
    SDL_SetRenderDrawColor(sdl_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    if (target) {
        // Plain stores, unlike SDL's fill: the rows stay in the cache for the blends that read them.
        SDL_RenderFlush(sdl_);
        const SDL_Rect all{0, 0, target->w, target->h};
        SDL_Rect area = all;
        if (region && !SDL_IntersectRect(region, &all, &area)) area = {0, 0, 0, 0};
        const Uint32 colour = SDL_MapRGBA(target->format, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        for (int y = area.y; y < area.y + area.h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch) + area.x,
                        area.w, colour);
    } else if (region) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl_, region);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(sdl_);
    }
    triangles_ = 0;
    directDrawn_ = 0;
    std::vector<int>& batch = batch_;
    const auto& pieces = list_.pieces;
    for (std::size_t i = 0; i < pieces.size();) {
        // Consecutive pieces with one texture and one clip go to SDL together, as a whole
        // batch, so that a redrawn region is cut from the very triangles a full frame draws.
        std::size_t j = i + 1;
        while (j < pieces.size() && pieces[j].texture == pieces[i].texture && pieces[j].blend == pieces[i].blend &&
               pieces[j].clip == pieces[i].clip && (pieces[j].spans != nullptr) == (pieces[i].spans != nullptr))
            ++j;
        bool wanted = !region;
        for (std::size_t k = i; !wanted && k < j; ++k) wanted = SDL_HasIntersection(&pieces[k].bounds, region);
        if (wanted) {
            SDL_Rect clip = pieces[i].clip ? SdlClip(*pieces[i].clip) : SDL_Rect{0, 0, width_, height_};
            if (region && !SDL_IntersectRect(&clip, region, &clip)) clip = {-1, -1, 1, 1};
            if (target && pieces[i].spans) {
                SDL_RenderFlush(sdl_);  // what SDL holds goes below
                const SDL_Rect all{0, 0, target->w, target->h};
                SDL_Rect area{};
                if (SDL_IntersectRect(&clip, &all, &area))
                    for (std::size_t k = i; k < j; ++k)
                        pieces[k].spans->Draw(*target, pieces[k].at.x, pieces[k].at.y, area, pieces[k].color, pieces[k].blend);
                triangles_ += 2 * (j - i);
                directDrawn_ += j - i;
                i = j;
                continue;
            }
            SDL_RenderSetClipRect(sdl_, pieces[i].clip || region ? &clip : nullptr);
            const std::size_t base = pieces[i].vertex;
            const std::size_t vertexCount = pieces[j - 1].vertex + pieces[j - 1].vertexCount - base;
            const std::size_t first = pieces[i].index;
            const std::size_t count = pieces[j - 1].index + pieces[j - 1].indexCount - first;
            if (pieces[i].texture) SDL_SetTextureBlendMode(pieces[i].texture, pieces[i].blend);
            batch.clear();
            for (std::size_t k = 0; k < count; ++k) batch.push_back(list_.indices[first + k] - static_cast<int>(base));
            if (SDL_RenderGeometry(sdl_, pieces[i].texture, list_.vertices.data() + base, static_cast<int>(vertexCount),
                                   batch.data(), static_cast<int>(count)) != 0)
                Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
            triangles_ += count / 3;
        }
        i = j;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::EndDraw(Engine& engine) {
    std::swap(list_, last_);
    repeatable_ = false;
    fresh_.clear();
    for (const Retired& r : retired_) SDL_DestroyTexture(r.texture);
    retired_.clear();
    text_.EndFrame();
    ++framesDrawn_;
    if (unsettled_) engine.RequestRedraw();
}

SDL_Surface* Renderer::SoftwareTarget() const {
    if (!software_ || SDL_GetRenderTarget(sdl_)) return nullptr;
    if (target_) return target_;
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

SDL_Surface* Renderer::DirectTarget() const {
    SDL_Surface* const target = direct_ ? SoftwareTarget() : nullptr;
    if (!target || target->w != width_ || target->h != height_ || !SpanImage::CanDrawOn(*target)) return nullptr;
    return target;
}

SDL_Rect Renderer::SdlClip(const Rect& clip) const {
    // Pixels whose centres fall inside; SDL's rectangle has its origin at the top.
    const int x0 = RoundToInt(clip.x), x1 = RoundToInt(clip.x + clip.w);
    const int y0 = RoundToInt(clip.y), y1 = RoundToInt(clip.y + clip.h);
    SDL_Rect r{x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // nothing visible, but not "no clip"
    return r;
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    clipBounds_ = clip ? *clip : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Renderer::Emit(SDL_Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local,
                    std::span<const Vec2> uv, std::span<const int> indices, Color color) {
    if (local.empty() || indices.empty() || color.a <= 0) return;
    if (repeatable_ && Repeat(texture, toScreen, local, uv, indices, color)) return;
    // Cull what lies wholly outside the clip (long scroll lists, off-screen cards).
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    void* data = texture ? SDL_GetTextureUserData(texture) : nullptr;
    const SpanImage* spans = data && data != &kOpaqueMark ? static_cast<const SpanImage*>(data) : nullptr;
    const bool opaque = data == &kOpaqueMark || (spans && spans->opaque());
    const SDL_BlendMode blend = c.a == 255 && opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    auto& vertices = list_.vertices;
    const std::size_t first = vertices.size();
    const float h = static_cast<float>(height_);
    // Upright quads land on whole pixels, so that neighbouring pieces (the nine parts of a
    // sliced image) meet without a seam and text stays sharp. A whole picture keeps its size
    // in pixels wherever it stands (its corner is rounded, not each edge): every card of a
    // board is as wide as the next, and drawn from one copy pixel for pixel.
    const bool upright = toScreen.b == 0 && toScreen.c == 0;
    const bool whole = upright && local.size() == 4 && uv.size() >= 4 && WholePicture(uv.first(4));
    Vec2 low{}, high{}, lowPx{}, highPx{};
    if (whole) {
        low = high = toScreen.Apply(local[0]);
        for (const Vec2& q : local) {
            const Vec2 p = toScreen.Apply(q);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        lowPx = {Round(low.x), Round(low.y)};
        highPx = {lowPx.x + Round(high.x - low.x), lowPx.y + Round(high.y - low.y)};
    }
    for (std::size_t i = 0; i < local.size(); ++i) {
        Vec2 p = toScreen.Apply(local[i]);
        if (whole)
            p = {p.x == low.x ? lowPx.x : highPx.x, p.y == low.y ? lowPx.y : highPx.y};
        else if (upright)
            p = {Round(p.x), Round(p.y)};
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        vertices.push_back(SDL_Vertex{{p.x, h - p.y}, c, {t.x, 1.0f - t.y}});
    }
    const Rect& b = clipBounds_;
    if (x1 < b.x || x0 > b.x + b.w || y1 < b.y || y0 > b.y + b.h) {
        vertices.resize(first);
        return;
    }
    Piece piece;
    piece.texture = texture;
    piece.blend = blend;
    piece.clip = clip_;
    piece.vertex = first;
    piece.vertexCount = local.size();
    piece.index = list_.indices.size();
    piece.indexCount = indices.size();
    for (int index : indices) list_.indices.push_back(static_cast<int>(first) + index);
    // A pixel of margin: filtering reaches half a pixel past the edges.
    const int left = static_cast<int>(std::floor(x0)) - 1, right = static_cast<int>(std::ceil(x1)) + 1;
    const int top = height_ - static_cast<int>(std::ceil(y1)) - 1, bottom = height_ - static_cast<int>(std::floor(y0)) + 1;
    piece.bounds = {left, top, right - left, bottom - top};
    piece.cuttable = !texture;
    const SDL_Rect limit = clip_ ? SdlClip(*clip_) : SDL_Rect{0, 0, width_, height_};
    if (texture && upright && indices.size() % 6 == 0) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        piece.stretched = static_cast<std::uint32_t>(list_.stretched.size());
        piece.split = true;
        bool ownSize = indices.size() == 6;
        for (std::size_t q = 0; piece.split && q < indices.size(); q += 6) {
            const std::optional<Quad> quad = QuadOf(vertices.data() + first, indices.subspan(q, 6), tw, th);
            piece.split = quad.has_value();
            if (!quad) break;
            ownSize = ownSize && quad->ownSize;
            if (quad->ownSize) continue;
            Stretched entry{quad->bounds, {quad->bounds.x + 1, quad->bounds.y + 1, quad->bounds.w - 2, quad->bounds.h - 2}, quad->copied};
            if (!SDL_IntersectRect(&entry.bounds, &limit, &entry.bounds)) continue;
            // Judged against a whole frame's draw, which a piece's own clip may cut already;
            // SDL flips a mirrored one by other means.
            SDL_Rect inside{};
            if (quad->onTexels && !quad->mirrored && quad->copied.w > 0 && quad->copied.h > 0 && spans &&
                SDL_IntersectRect(&entry.pixels, &limit, &inside) && SDL_RectEquals(&inside, &entry.pixels)) {
                const SpanImage::Lines lines = spans->FlatLines(quad->copied);
                entry.rows = lines.rows;
                entry.columns = lines.columns;
                entry.flat = lines.flat;
            }
            list_.stretched.push_back(entry);
        }
        piece.stretchedCount = static_cast<std::uint32_t>(list_.stretched.size()) - piece.stretched;
        if (!piece.split) {
            list_.stretched.resize(piece.stretched);
            piece.stretchedCount = 0;
        }
        piece.cuttable = piece.split && piece.stretchedCount == 0;
        float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
        for (const Vec2& t : uv.first(std::min<std::size_t>(uv.size(), 4))) {
            u0 = std::min(u0, t.x);
            u1 = std::max(u1, t.x);
            v0 = std::min(v0, t.y);
            v1 = std::max(v1, t.y);
        }
        // The whole picture, the right way round, pixel for pixel: its span form draws it.
        if (spans && ownSize && local.size() == 4 && u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1 && spans->width() == tw &&
            spans->height() == th) {
            bool straight = true;
            for (std::size_t i = 0; i < 4; ++i) {
                const SDL_Vertex& v = vertices[first + i];
                straight = straight && v.tex_coord.x == (v.position.x == x0 ? 0.0f : 1.0f) &&
                           v.tex_coord.y == (v.position.y == h - y1 ? 0.0f : 1.0f);
            }
            if (straight) {
                piece.spans = spans;
                piece.at = {static_cast<int>(x0), height_ - static_cast<int>(y1)};
                piece.color = c;
            }
        }
    }
    if (!SDL_IntersectRect(&piece.bounds, &limit, &piece.bounds)) piece.bounds = {0, 0, 0, 0};
    piece.toScreen = toScreen;
    piece.tint = color;
    piece.input = static_cast<std::uint32_t>(list_.inputs.size());
    piece.localCount = static_cast<std::uint32_t>(local.size());
    piece.uvCount = static_cast<std::uint32_t>(uv.size());
    Append(list_.inputs, local);
    Append(list_.inputs, uv);
    list_.pieces.push_back(piece);
}

bool Renderer::Repeat(SDL_Texture* texture, const Affine2D& toScreen, std::span<const Vec2> local, std::span<const Vec2> uv,
                      std::span<const int> indices, Color color) {
    const std::size_t at = list_.pieces.size();
    if (at >= last_.pieces.size()) return false;
    const Piece& was = last_.pieces[at];
    // Compared bit for bit: equal inputs give equal vertices, bounds and flags.
    if (was.texture != texture || was.clip != clip_ || was.localCount != local.size() || was.uvCount != uv.size() ||
        was.indexCount != indices.size() || std::memcmp(&was.toScreen, &toScreen, sizeof toScreen) != 0 ||
        std::memcmp(&was.tint, &color, sizeof color) != 0)
        return false;
    // A texture made since may have the address of one that was destroyed.
    if (texture && !fresh_.empty() && fresh_.count(texture)) return false;
    const Vec2* before = last_.inputs.data() + was.input;
    if (std::memcmp(before, local.data(), local.size_bytes()) != 0 ||
        std::memcmp(before + local.size(), uv.data(), uv.size_bytes()) != 0)
        return false;
    for (std::size_t k = 0; k < indices.size(); ++k)
        if (last_.indices[was.index + k] - static_cast<int>(was.vertex) != indices[k]) return false;
    Piece& piece = list_.pieces.emplace_back(was);
    piece.vertex = list_.vertices.size();
    piece.index = list_.indices.size();
    piece.stretched = static_cast<std::uint32_t>(list_.stretched.size());
    piece.input = static_cast<std::uint32_t>(list_.inputs.size());
    piece.repeated = true;
    Append<SDL_Vertex>(list_.vertices, std::span(last_.vertices).subspan(was.vertex, was.vertexCount));
    for (int index : indices) list_.indices.push_back(static_cast<int>(piece.vertex) + index);
    Append<Stretched>(list_.stretched, std::span(last_.stretched).subspan(was.stretched, was.stretchedCount));
    Append(list_.inputs, local);
    Append(list_.inputs, uv);
    return true;
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color) {
    const Vec2 points[4] = {{local.x, local.y}, {local.x + local.w, local.y}, {local.x, local.y + local.h},
                            {local.x + local.w, local.y + local.h}};
    const Vec2 coords[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}};
    static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
    Emit(texture, toScreen, points, coords, kQuad, color);
}

void Renderer::DrawQuad(const Texture* texture, const Affine2D& toScreen, const Rect& local, const Rect& uv, Color color) {
    const bool whole = uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
    SDL_Texture* gpu = texture ? Upload(*texture, whole ? PixelSize(toScreen, local) : SizePx{}) : nullptr;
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
