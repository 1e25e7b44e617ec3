#pragma once
#include "engine/render/texture.h"

#include <functional>
#include <string>

namespace engine {

/// Plain white shapes with soft edges, drawn in code: placeholders, panels and dots that are
/// tinted by the image that shows them. Their pixels are painted when first wanted and may be
/// let go and painted again, like a file's picture.
/// A rounded rectangle `size` pixels square with corners of `radius`; slice it with a border
/// of `radius` on every side.
TexturePtr RoundedRectTexture(int size, int radius);
/// A filled circle `diameter` pixels across.
TexturePtr CircleTexture(int diameter);
/// Any shape `w` × `h` pixels given as a signed distance in pixels (negative inside) of a
/// pixel's centre, measured from the top-left corner; its edge is smoothed over a pixel.
TexturePtr ShapeTexture(const std::string& name, int w, int h, const std::function<float(float, float)>& distance);

}  // namespace engine
