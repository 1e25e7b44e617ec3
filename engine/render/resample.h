#pragma once
#include <cstdint>

struct SDL_Surface;

namespace engine {

/// A copy of `source` (any 32-bit format with 8-bit channels) at `width` × `height` in
/// `format` (an SDL_PIXELFORMAT_* of the same kind). Shrinking averages the pixels each new
/// pixel covers (in part at its edges), growing interpolates between neighbours; colours are
/// weighted by their alpha so that transparent pixels do not darken an edge. Null when a size
/// is not positive or SDL cannot make the surface.
SDL_Surface* ResizeSurface(SDL_Surface* source, int width, int height, std::uint32_t format);

}  // namespace engine
