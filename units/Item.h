#pragma once
#include "core/ItemType.h"
#include "engine/scene/Component.h"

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
};
