#pragma once
#include "engine/render/texture.h"

namespace engine {

/// Plain white shapes with soft edges, drawn in code: placeholders, panels and dots that are
/// tinted by the image that shows them.
/// A rounded rectangle `size` pixels square with corners of `radius`; slice it with a border
/// of `radius` on every side.
TexturePtr RoundedRectTexture(int size, int radius);
/// A filled circle `diameter` pixels across.
TexturePtr CircleTexture(int diameter);

}  // namespace engine
