#pragma once
#include "engine/render/texture.h"

namespace board {

/// White shapes for the card states, drawn in code and tinted by the sprites that show them.
/// Each is made once per size and shared by every card.
/// A ring along a card's edge (corners rounded like the faces) with a soft glow inwards.
engine::TexturePtr MarcoCartaTexture(int size);
/// A check mark, thick, on a transparent square.
engine::TexturePtr CheckTexture(int size);

}  // namespace board
