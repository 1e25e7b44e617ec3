/*
 * Draws a 32-bit picture into a memory surface from a list of runs built once, so see-through
 * stretches cost no work per pixel. The constructor sorts each row into runs, rowStart_ marks
 * where a row's runs begin, and Draw clips them and hands what is left to a copy or a blend loop.
 * The blend loops have an SSE2 body and a one-pixel tail, which must give equal sums. FlatLines
 * scans the same pixels and remembers its answers. MakeSoftwareTexture fills a texture before the
 * runs are built over its memory, because later changes to the pixels would leave the runs stale.
 */
#include "engine/render/span_image.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Put into each computed pixel, so the top byte of the result is 255 whatever the alpha sum gave.
constexpr std::uint32_t kAlpha = 0xff000000u;

std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xffu; }

// SDL's blend of a partly see-through pixel with no modulation (its MMX blitter's sums).
std::uint32_t BlendPlain(std::uint32_t s, std::uint32_t d) {
    // The two weights add up to 255 but the sums divide by 256, so the result lands slightly low:
    // white at alpha 128 over white gives 127 + 126 = 253. As the total stays below 256, no
    // channel carries into its neighbour.
    const std::uint32_t a = s >> 24, keep = 255 - a;
    const auto mix = [&](int shift) { return ((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * keep) >> 8); };
    return kAlpha | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

struct Modulation {
    std::uint32_t r, g, b, a;
};

// SDL's blend with colour or alpha modulation: the source scaled by the colour, its alpha by
// the alpha, then mixed over the target, each product divided by 255.
std::uint32_t BlendModulated(std::uint32_t s, std::uint32_t d, const Modulation& m) {
    // The weight is settled first, as both halves of the mix use it: source alpha 255 with m.a 128
    // gives a = 128 and keep = 127.
    const std::uint32_t a = (s >> 24) * m.a / 255, keep = 255 - a;
    const auto mix = [&](int shift, std::uint32_t mod) {
        // Evaluated left to right with a truncation at each division, and the SSE2 loop divides at
        // the same points. With a = 128, channel 200 and mod 128 go to 100, then 50; a target of
        // 255 adds 127, giving 177.
        return Channel(s, shift) * mod / 255 * a / 255 + keep * Channel(d, shift) / 255;
    };
    return kAlpha | (mix(16, m.r) << 16) | (mix(8, m.g) << 8) | mix(0, m.b);
}

// For unblended drawing: the colour scales the source, while the target and m.a play no part.
std::uint32_t CopyModulated(std::uint32_t s, const Modulation& m) {
    return kAlpha | ((Channel(s, 16) * m.r / 255) << 16) | ((Channel(s, 8) * m.g / 255) << 8) | (Channel(s, 0) * m.b / 255);
}

#if defined(__SSE2__)
// Four pixels at a time, with the same sums in 16-bit lanes (two pixels in each half).
__m128i Div255(__m128i x) {
    // x / 255 for x up to 255 * 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Lane 3 of each half holds a pixel's alpha once the bytes are widened, so both shuffles spread
// lane 3.
__m128i AlphaOf(__m128i px) {  // each pixel's alpha in its four lanes
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

// Takes groups of four, then up to three left over: n = 10 makes two groups and two single pixels.
// Both paths must agree to the bit, or a pixel's colour would depend on where clipping starts the
// run.
void BlendRunPlain(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n) {
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    for (; i + 4 <= n; i += 4) {
        // Unaligned loads, since a run can begin at any column.
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Works on two pixels widened to 16 bits. The largest product, 255 * 255 = 65025, still
        // fits an unsigned lane, which is why the shifts are the logical kind.
        const auto half = [&](__m128i s16, __m128i d16) {
            const __m128i a = AlphaOf(s16);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        // The sums are at most 255, so packing back to bytes changes none of them; the alpha lanes
        // are then overwritten with 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    for (; i < n; ++i) d[i] = BlendPlain(s[i], d[i]);
}

void BlendRunModulated(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n, const Modulation& m) {
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    // Lanes B, G, R, A of two pixels: the colour's factors, and its alpha in the alpha lanes.
    const __m128i mod = _mm_setr_epi16(static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), 255,
                                       static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), 255);
    const __m128i amod = _mm_set1_epi16(static_cast<short>(m.a));
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const auto half = [&](__m128i s16, __m128i d16) {
            // The alpha is modulated here from amod, so mod holds 255 in its alpha lanes to leave
            // that lane unscaled.
            const __m128i a = Div255(_mm_mullo_epi16(AlphaOf(s16), amod));
            const __m128i c = Div255(_mm_mullo_epi16(Div255(_mm_mullo_epi16(s16, mod)), a));
            return _mm_add_epi16(c, Div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d16)));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    for (; i < n; ++i) d[i] = BlendModulated(s[i], d[i], m);
}

}  // namespace

// Alphas 0, 0, 128, 64, 255, 255 in a row give two runs: x = 2, length 2, blended, and x = 4,
// length 2, opaque. A negative size counts as zero and leaves no runs.
SpanImage::SpanImage(const std::uint32_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(std::max(0, width)), height_(std::max(0, height)), pitch_(pitch / 4) {
    rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
        // Rows are stepped by pitch_, which counts pixels and may exceed the width.
        const std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
        for (int x = 0; x < width_;) {
            const std::uint32_t a = row[x] >> 24;
            int end = x + 1;
            // A see-through stretch leaves no run, only a gap between its neighbours, but it does
            // make the picture count as not opaque.
            if (a == 0) {
                while (end < width_ && (row[end] >> 24) == 0) ++end;
                opaque_ = false;
            } else {
                // The run goes on while pixels are visible and of the same kind, so one flag
                // settles how the whole of it is drawn.
                const bool blended = a != 255;
                while (end < width_ && (row[end] >> 24) != 0 && ((row[end] >> 24) != 255) == blended) ++end;
                if (blended) opaque_ = false;
                Run run;
                run.x = static_cast<std::uint32_t>(x);
                // The mask keeps the value inside the 31-bit field it shares a word with.
                run.length = static_cast<std::uint32_t>(end - x) & 0x7fffffffu;
                run.blended = blended;
                runs_.push_back(run);
            }
            x = end;
        }
    }
    // The closing entry lets Draw find the end of any row at index y + 1, the last one included; a
    // row with no runs has equal start and end.
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

// The masks must match the shifts 16, 8 and 0 of the blend sums, since pixels are written as raw
// words. A surface that needs locking is refused because Draw does not lock.
bool SpanImage::CanDrawOn(const SDL_Surface& target) {
    const SDL_PixelFormat& f = *target.format;
    return f.BytesPerPixel == 4 && f.Amask == 0 && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u &&
           f.Bmask == 0x000000ffu && !SDL_MUSTLOCK(&target) && target.pixels;
}

void SpanImage::Draw(SDL_Surface& target, int x, int y, const SDL_Rect& clip, SDL_Color color, SDL_BlendMode blend) const {
    // Bounds are half-open. A picture 20 wide at x = -5 in a clip starting at 0 gets left = 0 and
    // right = 15 at most, hence columns 5 to 20.
    const int top = std::max(y, clip.y), bottom = std::min(y + height_, clip.y + clip.h);
    const int left = std::max(x, clip.x), right = std::min(x + width_, clip.x + clip.w);
    if (top >= bottom || left >= right || color.a == 0) return;
    const bool modulated = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const Modulation m{color.r, color.g, color.b, color.a};
    const bool copy = blend == SDL_BLENDMODE_NONE;  // every pixel opaque: no run is blended
    // Picture columns [from, to) are drawn.
    const auto from = static_cast<std::uint32_t>(left - x), to = static_cast<std::uint32_t>(right - x);
    for (int ty = top; ty < bottom; ++ty) {
        const int py = ty - y;
        const std::uint32_t* src = pixels_ + static_cast<std::ptrdiff_t>(py) * pitch_;
        // The target row: picture column c lands on its pixel x + c.
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(ty) * target.pitch);
        if (ty + 2 < bottom) {
            // The row after next: its first and last pixels begin with a blend that reads them.
            const auto* ahead = reinterpret_cast<const char*>(dst) + 2 * static_cast<std::ptrdiff_t>(target.pitch);
            __builtin_prefetch(ahead + 4 * static_cast<std::ptrdiff_t>(left), 1);
            __builtin_prefetch(ahead + 4 * static_cast<std::ptrdiff_t>(right) - 4, 1);
        }
        // These two pointers bound the row's runs, in rising order of x.
        const Run* run = runs_.data() + rowStart_[static_cast<std::size_t>(py)];
        const Run* last = runs_.data() + rowStart_[static_cast<std::size_t>(py) + 1];
        for (; run != last; ++run) {
            const std::uint32_t a = std::max<std::uint32_t>(run->x, from);
            const std::uint32_t b = std::min<std::uint32_t>(run->x + run->length, to);
            // Tested before the subtraction below, which is unsigned and would wrap. Runs rise in
            // x, so one starting at or past `to` ends the row, while one left of `from` is merely
            // passed over.
            if (a >= b) {
                if (run->x >= to) break;
                continue;
            }
            const std::uint32_t* s = src + a;
            // x may be negative, so it is added to the column first; the sum is a column inside
            // the clip.
            std::uint32_t* d = dst + (x + static_cast<int>(a));
            const std::uint32_t n = b - a;
            // Opaque runs must not go through the plain blend: at alpha 255 it turns a channel of
            // 255 into 254. A copy keeps the exact value.
            if (!modulated && !run->blended) {
                std::memcpy(d, s, n * sizeof(std::uint32_t));
            } else if (!modulated) {
                BlendRunPlain(s, d, n);
            } else if (copy) {
                for (std::uint32_t i = 0; i < n; ++i) d[i] = CopyModulated(s[i], m);
            } else {
                BlendRunModulated(s, d, n, m);
            }
        }
    }
}

bool SpanImage::Same(SDL_Rect area, bool rows) const {
    const SDL_Rect all{0, 0, width_, height_};
    if (!SDL_IntersectRect(&area, &all, &area)) return false;
    // The first row of the clipped area: with `rows` false the others are compared with it, and
    // equal rows mean columns of one colour.
    const std::uint32_t* top = pixels_ + static_cast<std::ptrdiff_t>(area.y) * pitch_ + area.x;
    for (int y = 0; y < area.h; ++y) {
        const std::uint32_t* row = top + static_cast<std::ptrdiff_t>(y) * pitch_;
        if (rows ? !std::all_of(row, row + area.w, [&](std::uint32_t p) { return p == row[0]; })
                 : !std::equal(row, row + area.w, top))
            return false;
    }
    return true;
}

// A const call that changes flat_ without a lock, so one picture must not be asked from two
// threads at once. The answer is returned by value, so later removals do not touch it.
SpanImage::Lines SpanImage::FlatLines(const SDL_Rect& texels) const {
    for (const FlatArea& known : flat_)
        if (SDL_RectEquals(&known.texels, &texels)) return known.lines;
    const SDL_Rect& t = texels;
    Lines lines;
    // One texel is added above and below here, and left and right for the columns; Same clips
    // whatever falls outside the picture.
    lines.rows = Same({t.x, t.y - 1, t.w, t.h + 2}, true);
    lines.columns = Same({t.x - 1, t.y, t.w + 2, t.h}, false);
    const SDL_Rect around{t.x - 1, t.y - 1, t.w + 2, t.h + 2};
    // If rows and columns are each of one colour, the whole area is, so two passes settle it.
    lines.flat = Same(around, true) && Same(around, false);
    // A few areas per picture (a sliced box's middle and edges): a picture asked about many
    // forgets the oldest.
    if (flat_.size() >= 16) flat_.erase(flat_.begin());
    flat_.push_back({texels, lines});
    return lines;
}

SoftwareTexture MakeSoftwareTexture(SDL_Renderer* renderer, int width, int height,
                                    const std::function<bool(SDL_Surface& pixels)>& fill) {
    SoftwareTexture made;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return made;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return made;
    }
    // Borrows the locked memory, so freeing this surface later leaves the pixels in place.
    SDL_Surface* over = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    // fill must finish before the unlock, and is skipped when there is no surface to write to.
    const bool filled = over && fill(*over);
    if (over) SDL_FreeSurface(over);
    SDL_UnlockTexture(texture);
    if (!filled) {
        SDL_DestroyTexture(texture);
        return made;
    }
    made.texture = texture;
    // The address from the lock is kept past the unlock, which relies on the software renderer
    // holding its textures in plain memory. The spans must not be used after the texture is
    // destroyed.
    made.spans = std::make_unique<SpanImage>(static_cast<const std::uint32_t*>(pixels), width, height, pitch);
    return made;
}

}  // namespace engine
