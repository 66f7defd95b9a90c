#pragma once
#include "core/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// Something that can sit in a carried stack: a money item or a DNA badge. The pool templates
/// carry it together with the pickup component, so one object lies on the floor, rides on the
/// hero's back and falls again when the hero dies.
class Item : public engine::Component {
 public:
  /// Scene data: what the item is.
  ItemType _type = ItemType::None;

  /// What the item is.
  ItemType Type() const { return _type; }
  /// Destroys the item's scene object `time` seconds of game time from now, whether or not it
  /// is active meanwhile.
  void DestroyDelayed(float time);
  /// Slides the item to `height` in its stack over `seconds`, from wherever it is now, in place
  /// of the slide it was making: a stack paid out item by item re-lays every item at each take,
  /// and slides left running would pile up, a dozen tweens per item writing the same height.
  void SlideTo(float height, float seconds);
  /// Stops the slide, leaving the item where it is (it leaves the stack: a slide in the stack's
  /// space would pull against its flight).
  void StopSliding() { _slide.Kill(); }

 private:
  engine::Tween _slide;
};
