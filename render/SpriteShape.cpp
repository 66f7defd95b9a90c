/*
 * Picks a shape by searching the sprite's name for key words in a fixed order, with the panel as
 * the fallback.
 */
#include "render/SpriteShape.h"

namespace render {
namespace {

bool Contains(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}

}  // namespace

SpriteShape ShapeOfSprite(std::string_view sprite) {
  // The first match wins, so "RoundArrow" is an arrow and "RoundBadge" a circle.
  if (Contains(sprite, "Arrow") || Contains(sprite, "arrow")) return SpriteShape::Arrow;
  if (Contains(sprite, "Circle") || Contains(sprite, "circle") || Contains(sprite, "Round") ||
      Contains(sprite, "round"))
    return SpriteShape::Round;
  if (Contains(sprite, "Money") || Contains(sprite, "money")) return SpriteShape::Money;
  if (Contains(sprite, "DNA") || Contains(sprite, "Badge") || Contains(sprite, "badge"))
    return SpriteShape::Badge;
  return SpriteShape::Panel;
}

}  // namespace render
