#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_PixelFormat;

namespace engine {

/// Resizes a picture into `out` row by row as its rows arrive, top to bottom (a decoder's, so
/// that a large picture need never be whole in memory). The picture is `width` × `height` in
/// `format` (any 32-bit format with 8-bit channels); `out` is any size in any such format.
/// Shrinking averages the pixels each new pixel covers (in part at its edges), growing
/// interpolates between neighbours; colours are weighted by their alpha so that transparent
/// pixels do not darken an edge.
class RowResizer {
public:
    RowResizer(int width, int height, const SDL_PixelFormat& format, SDL_Surface* out);
    ~RowResizer();
    RowResizer(const RowResizer&) = delete;
    RowResizer& operator=(const RowResizer&) = delete;

    /// The next row of the picture (`width` pixels).
    void Push(const std::uint32_t* row);
    /// Every row of `out` is written.
    bool done() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// A copy of `source` at `width` × `height` in `format` (see RowResizer). Null when a size is
/// not positive, a format is not 32-bit or SDL cannot make the surface.
SDL_Surface* ResizeSurface(SDL_Surface* source, int width, int height, std::uint32_t format);
/// Writes `source` resized to `out`'s size into `out` (see RowResizer); false when a surface
/// is empty or not 32-bit.
bool ResizeInto(SDL_Surface* source, SDL_Surface& out);

}  // namespace engine
