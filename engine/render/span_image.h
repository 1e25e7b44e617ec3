#pragma once
#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A picture (ARGB8888) read once into runs along each row: see-through pixels are skipped,
/// opaque ones copied whole, the rest blended. Drawn upright at its own size straight into a
/// software target, it gives the very pixels SDL's software renderer gives for the same copy,
/// without its per-pixel blend of every pixel.
class SpanImage {
public:
    /// The runs of `pixels` (`pitch` bytes a row), which are not copied: they must stay as
    /// they are while this exists (the pixels of a software texture).
    SpanImage(const std::uint32_t* pixels, int width, int height, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    /// No pixel is see-through or partly so.
    bool opaque() const { return opaque_; }
    /// How a piece of the picture stretched over `texels` can be cut and still draw the same
    /// pixels, judged on what SDL's filter may read (a texel past each side).
    struct Lines {
        bool rows = false;     // each row one colour: cut at any column, it reads the same
        bool columns = false;  // each column one colour: cut at any row
        bool flat = false;     // one colour: cut anywhere
    };
    /// Remembered for the areas asked.
    Lines FlatLines(const SDL_Rect& texels) const;

    /// Whether Draw can draw on `target` (32-bit RGB with no alpha channel, as the headless
    /// picture and an X11 window are).
    static bool CanDrawOn(const SDL_Surface& target);
    /// Draws with its top-left corner at (`x`, `y`) of `target`, inside `clip` (already within
    /// the target), modulated by `color` and blended with `blend` (SDL_BLENDMODE_BLEND, or
    /// SDL_BLENDMODE_NONE for an opaque picture), as SDL's blit of the same copy does.
    void Draw(SDL_Surface& target, int x, int y, const SDL_Rect& clip, SDL_Color color, SDL_BlendMode blend) const;

private:
    struct Run {
        std::uint32_t x = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t blended : 1 = 0;  // partly see-through pixels; else opaque ones
    };
    const std::uint32_t* pixels_;
    int width_, height_, pitch_;  // pitch in pixels
    bool opaque_ = true;
    std::vector<std::uint32_t> rowStart_;  // each row's first run in runs_, and one past the last
    std::vector<Run> runs_;
    struct FlatArea {
        SDL_Rect texels;
        Lines lines;
    };
    // Whether every row (`rows`) or every column of `area`, clipped to the picture, is one
    // colour; false for an area outside it.
    bool Same(SDL_Rect area, bool rows) const;
    mutable std::vector<FlatArea> flat_;  // the areas asked about, and the answers
};

/// A texture of SDL's software renderer with its pixels written in place: `fill` writes the
/// picture into a surface over the texture's own memory (ARGB8888, `width` × `height`), so
/// no other copy of it is made. It comes with its span form.
struct SoftwareTexture {
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SpanImage> spans;
};
/// Null texture when SDL cannot make it or `fill` returns false.
SoftwareTexture MakeSoftwareTexture(SDL_Renderer* renderer, int width, int height,
                                    const std::function<bool(SDL_Surface& pixels)>& fill);

}  // namespace engine
