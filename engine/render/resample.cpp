#include "engine/render/resample.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// For each destination pixel along one axis: the source pixels it takes and their weights.
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weights;  // count[i] weights for pixel i, one after another
    std::vector<int> offset;

    Taps(int from, int to) {
        first.resize(static_cast<std::size_t>(to));
        count.resize(static_cast<std::size_t>(to));
        offset.resize(static_cast<std::size_t>(to));
        const double scale = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const auto at = static_cast<std::size_t>(i);
            offset[at] = static_cast<int>(weights.size());
            if (to <= from) {
                // The source span [a, b) this pixel covers, partly covered pixels weighted by their share.
                const double a = i * scale, b = (i + 1) * scale;
                const int s0 = static_cast<int>(std::floor(a)), s1 = std::min(from, static_cast<int>(std::ceil(b)));
                first[at] = s0;
                for (int s = s0; s < s1; ++s)
                    weights.push_back(static_cast<float>((std::min(b, s + 1.0) - std::max(a, static_cast<double>(s))) / scale));
                count[at] = s1 - s0;
            } else {
                const double centre = (i + 0.5) * scale - 0.5;
                const int s0 = static_cast<int>(std::floor(centre));
                const float t = static_cast<float>(centre - s0);
                const int lo = std::clamp(s0, 0, from - 1), hi = std::clamp(s0 + 1, 0, from - 1);
                first[at] = lo;
                if (hi == lo) {
                    weights.push_back(1);
                    count[at] = 1;
                } else {
                    weights.push_back(1 - t);
                    weights.push_back(t);
                    count[at] = 2;
                }
            }
        }
    }
};

struct Channels {
    int shift[4];  // r, g, b, a; a negative shift means "no alpha: opaque"
    explicit Channels(const SDL_PixelFormat& f)
        : shift{f.Rshift, f.Gshift, f.Bshift, f.Amask ? static_cast<int>(f.Ashift) : -1} {}
};

// One source row resized across, alpha-weighted: width × {r·a, g·a, b·a, a}, with a in 0..1.
void ResizeRow(const Uint32* row, const Channels& in, const Taps& across, std::vector<std::array<float, 4>>& out) {
    for (std::size_t x = 0; x < out.size(); ++x) {
        std::array<float, 4> sum{};
        const int n = across.count[x], s0 = across.first[x];
        const float* w = &across.weights[static_cast<std::size_t>(across.offset[x])];
        for (int k = 0; k < n; ++k) {
            const Uint32 p = row[s0 + k];
            const float a = in.shift[3] < 0 ? 1.0f : static_cast<float>((p >> in.shift[3]) & 0xff) / 255.0f;
            const float wa = w[k] * a;
            sum[0] += wa * static_cast<float>((p >> in.shift[0]) & 0xff);
            sum[1] += wa * static_cast<float>((p >> in.shift[1]) & 0xff);
            sum[2] += wa * static_cast<float>((p >> in.shift[2]) & 0xff);
            sum[3] += wa;
        }
        out[x] = sum;
    }
}

Uint32 Byte(float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

SDL_Surface* ResizeSurface(SDL_Surface* source, int width, int height, std::uint32_t format) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    if (source->format->BytesPerPixel != 4 || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!out) return nullptr;
    const Channels in(*source->format), to(*out->format);
    const Taps across(source->w, width), down(source->h, height);

    // Each output row sums a few resized source rows; neighbouring output rows share some, so
    // the last two stay at hand.
    struct Cached {
        int row = -1;
        std::vector<std::array<float, 4>> pixels;
    };
    std::array<Cached, 2> cache;
    for (auto& c : cache) c.pixels.resize(static_cast<std::size_t>(width));
    int next = 0;
    const auto resized = [&](int y) -> const std::vector<std::array<float, 4>>& {
        for (auto& c : cache)
            if (c.row == y) return c.pixels;
        Cached& slot = cache[static_cast<std::size_t>(next)];
        next ^= 1;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * source->pitch);
        ResizeRow(row, in, across, slot.pixels);
        slot.row = y;
        return slot.pixels;
    };

    SDL_LockSurface(source);
    std::vector<std::array<float, 4>> sum(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const auto at = static_cast<std::size_t>(y);
        std::fill(sum.begin(), sum.end(), std::array<float, 4>{});
        const float* w = &down.weights[static_cast<std::size_t>(down.offset[at])];
        for (int k = 0; k < down.count[at]; ++k) {
            const auto& row = resized(down.first[at] + k);
            for (std::size_t x = 0; x < sum.size(); ++x)
                for (int c = 0; c < 4; ++c) sum[x][static_cast<std::size_t>(c)] += w[k] * row[x][static_cast<std::size_t>(c)];
        }
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (std::size_t x = 0; x < sum.size(); ++x) {
            const float a = sum[x][3];
            const float unweight = a > 0 ? 1 / a : 0;
            Uint32 p = (Byte(sum[x][0] * unweight) << to.shift[0]) | (Byte(sum[x][1] * unweight) << to.shift[1]) |
                       (Byte(sum[x][2] * unweight) << to.shift[2]);
            if (to.shift[3] >= 0) p |= Byte(a * 255) << to.shift[3];
            dst[x] = p;
        }
    }
    SDL_UnlockSurface(source);
    return out;
}

}  // namespace engine
