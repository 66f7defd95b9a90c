#pragma once
#include <string_view>

namespace render {

/// The shape an `Image` is drawn in. The game ships no picture files: a sprite's name picks one
/// of a few shapes drawn crisply at any size, in the image's colour.
enum class SpriteShape {
  Panel,  ///< a rectangle with soft corners (every other name, and no name)
  Round,  ///< a circle, or a pill in a long rectangle
  Arrow,  ///< an arrow pointing up the rectangle, for pointers
  Money,  ///< the money icon: two banknotes
  Badge,  ///< the DNA-badge icon: a round badge with a twist of DNA
};

/// The shape of a sprite by name: "Arrow" anywhere in the name draws an arrow, "Circle" or
/// "Round" a circle, "Money" the money icon, "DNA" or "Badge" the DNA-badge icon (each word
/// capitalised or not, "DNA" as written), anything else a panel.
SpriteShape ShapeOfSprite(std::string_view sprite);

}  // namespace render
