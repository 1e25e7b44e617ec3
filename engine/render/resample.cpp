/*
 * Resizes 32-bit pictures in two passes, one per axis. Each pushed source row is first resized
 * across into alpha-weighted floats, then added, times its vertical weight, to every output row
 * whose span includes it. An output row is written as soon as its last source row has been added,
 * so only the few unfinished sums are held. The weights for both axes are worked out once, when
 * the resizer is built.
 */
#include "engine/render/resample.h"

#include "engine/render/rounding.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace engine {
namespace {

using Row = std::vector<std::array<float, 4>>;  // r·a, g·a, b·a, a (a in 0..1)

// For each destination pixel along one axis: the source pixels it takes and their weights.
struct Taps {
    // For pixel i: its first source index, how many consecutive source pixels it takes, and where
    // its weights start in `weights`.
    std::vector<int> first, count, offset;
    std::vector<float> weights;  // count[i] weights for pixel i, one after another

    Taps(int from, int to) {
        const auto n = static_cast<std::size_t>(to);
        first.resize(n);
        count.resize(n);
        offset.resize(n);
        const double scale = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const auto at = static_cast<std::size_t>(i);
            offset[at] = static_cast<int>(weights.size());
            // Shrinking 5 to 2 gives scale 2.5: pixel 0 covers [0, 2.5) with weights 0.4, 0.4,
            // 0.2, and pixel 1 covers [2.5, 5) with 0.2, 0.4, 0.4.
            if (to <= from) {
                // The source span [a, b) this pixel covers, partly covered pixels weighted by their share.
                const double a = i * scale, b = (i + 1) * scale;
                const int s0 = std::min(from - 1, static_cast<int>(std::floor(a)));
                // The clamps keep at least one source pixel and never reach past the last, even if
                // the product rounds slightly over `from`.
                const int s1 = std::clamp(static_cast<int>(std::ceil(b)), s0 + 1, from);
                first[at] = s0;
                for (int s = s0; s < s1; ++s)
                    weights.push_back(static_cast<float>((std::min(b, s + 1.0) - std::max(a, static_cast<double>(s))) / scale));
                count[at] = s1 - s0;
            } else {
                // Growing lines up pixel centres: from 2 to 4, pixel 1 lands at 0.25 and takes
                // 0.75 of source 0 and 0.25 of source 1.
                const double centre = (i + 0.5) * scale - 0.5;
                const int s0 = static_cast<int>(std::floor(centre));
                const float t = static_cast<float>(centre - s0);
                const int lo = std::clamp(s0, 0, from - 1), hi = std::clamp(s0 + 1, 0, from - 1);
                first[at] = lo;
                // Beyond the outermost source centres both neighbours clamp to the same pixel,
                // which then takes the whole weight.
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
    const float* WeightsOf(int i) const { return &weights[static_cast<std::size_t>(offset[static_cast<std::size_t>(i)])]; }
};

struct Channels {
    int shift[4];  // r, g, b, a; a negative shift means "no alpha: opaque"
    explicit Channels(const SDL_PixelFormat& f)
        : shift{f.Rshift, f.Gshift, f.Bshift, f.Amask ? static_cast<int>(f.Ashift) : -1} {}
};

Uint32 Byte(float v) { return static_cast<Uint32>(RoundToInt(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

struct RowResizer::State {
    Channels in, to;
    Taps across, down;
    // Borrowed, not freed here: it must outlive the resizer, since rows are written straight into
    // its pixels.
    SDL_Surface* out;
    int pushed = 0;     // source rows seen
    int written = 0;    // output rows finished
    Row resized;        // the row being pushed, resized across
    std::deque<Row> open;  // sums of output rows written.. that have begun

    State(int w, int h, const SDL_PixelFormat& f, SDL_Surface* o)
        : in(f), to(*o->format), across(w, o->w), down(h, o->h), out(o), resized(static_cast<std::size_t>(o->w)) {}

    void ResizeAcross(const Uint32* row) {
        if (in.shift[3] < 0)
            ResizeAcross<false>(row);
        else
            ResizeAcross<true>(row);
    }
    // The pixel format's shifts in registers and the alpha question settled once per row: the
    // same sums, summed in the same order.
    template <bool kAlpha>
    void ResizeAcross(const Uint32* row) {
        const int r = in.shift[0], g = in.shift[1], b = in.shift[2], alpha = in.shift[3];
        for (std::size_t x = 0; x < resized.size(); ++x) {
            float sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
            const float* w = across.WeightsOf(static_cast<int>(x));
            const Uint32* taken = row + across.first[x];
            for (int k = 0; k < across.count[x]; ++k) {
                const Uint32 p = taken[k];
                const float a = kAlpha ? static_cast<float>((p >> alpha) & 0xff) / 255.0f : 1.0f;
                // Colour is scaled by alpha as well as by weight, so a fully transparent pixel
                // adds nothing to the colour sums.
                const float wa = w[k] * a;
                sum0 += wa * static_cast<float>((p >> r) & 0xff);
                sum1 += wa * static_cast<float>((p >> g) & 0xff);
                sum2 += wa * static_cast<float>((p >> b) & 0xff);
                sum3 += wa;
            }
            resized[x] = {sum0, sum1, sum2, sum3};
        }
    }

    void Write(const Row& sum) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(written) * out->pitch);
        for (std::size_t x = 0; x < sum.size(); ++x) {
            const float a = sum[x][3];
            // Divides the alpha weighting back out. Opaque red averaged equally with a transparent
            // pixel sums to red 127.5 and alpha 0.5, giving red 255 at alpha 128. With zero alpha
            // the colour becomes 0 instead of dividing by zero.
            const float unweight = a > 0 ? 1 / a : 0;
            Uint32 p = (Byte(sum[x][0] * unweight) << to.shift[0]) | (Byte(sum[x][1] * unweight) << to.shift[1]) |
                       (Byte(sum[x][2] * unweight) << to.shift[2]);
            if (to.shift[3] >= 0) p |= Byte(a * 255) << to.shift[3];
            dst[x] = p;
        }
    }
};

RowResizer::RowResizer(int width, int height, const SDL_PixelFormat& format, SDL_Surface* out)
    : state_(std::make_unique<State>(width, height, format, out)) {}

// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares it.
RowResizer::~RowResizer() = default;

bool RowResizer::done() const { return state_->written >= state_->out->h; }

// Rows must come in order from the top, as the row number is just a count of calls. Once all
// output is written, further rows change nothing in it.
void RowResizer::Push(const std::uint32_t* row) {
    State& s = *state_;
    const int y = s.pushed++;
    const int rows = s.out->h;
    s.ResizeAcross(row);
    // Every output row from the first unwritten one whose span has begun takes its share.
    for (int j = s.written; j < rows && s.down.first[static_cast<std::size_t>(j)] <= y; ++j) {
        const auto at = static_cast<std::size_t>(j - s.written);
        // `open` starts at output row `written`, and j rises by one, so at most one new zeroed sum
        // is needed per step. When 5 rows shrink to 2, source row 2 feeds both output rows, so two
        // sums are open at once.
        if (at == s.open.size()) s.open.emplace_back(s.resized.size(), std::array<float, 4>{});
        const int k = y - s.down.first[static_cast<std::size_t>(j)];
        // Past the end of the span, index k would read weights belonging to a later output row.
        if (k >= s.down.count[static_cast<std::size_t>(j)]) continue;
        const float w = s.down.WeightsOf(j)[k];
        Row& sum = s.open[at];
        for (std::size_t x = 0; x < sum.size(); ++x)
            for (std::size_t c = 0; c < 4; ++c) sum[x][c] += w * s.resized[x][c];
    }
    // One source row may finish several output rows: growing 2 rows to 4, source row 0 finishes
    // output row 0 and source row 1 finishes the other three.
    while (s.written < rows && !s.open.empty()) {
        const auto j = static_cast<std::size_t>(s.written);
        if (s.down.first[j] + s.down.count[j] - 1 > y) break;
        s.Write(s.open.front());
        s.open.pop_front();
        ++s.written;
    }
}

// The caller owns the returned surface and frees it with SDL_FreeSurface.
SDL_Surface* ResizeSurface(SDL_Surface* source, int width, int height, std::uint32_t format) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    if (source->format->BytesPerPixel != 4 || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (out && !ResizeInto(source, *out)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool ResizeInto(SDL_Surface* source, SDL_Surface& out) {
    if (!source || source->w <= 0 || source->h <= 0 || out.w <= 0 || out.h <= 0) return false;
    // Pixels are read and written as whole Uint32 values, so both surfaces need four bytes per
    // pixel.
    if (source->format->BytesPerPixel != 4 || out.format->BytesPerPixel != 4) return false;
    RowResizer resizer(source->w, source->h, *source->format, &out);
    SDL_LockSurface(source);
    // Rows are found by pitch, which may be larger than four bytes times the width.
    for (int y = 0; y < source->h; ++y)
        resizer.Push(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * source->pitch));
    SDL_UnlockSurface(source);
    return true;
}

}  // namespace engine
