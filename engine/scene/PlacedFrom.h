#pragma once
#include <cstdint>

#include "engine/scene/Transform.h"

namespace engine {

/// What an object placed at another one's world position last depended on, by stamps: the
/// target's local values and its parent's world matrix (its position is made of those two
/// alone), and the placed object's parent's world matrix and its own local values (the inverse
/// of the first turns the point into the second). While all four are as noted, placing it
/// again from the same point would write the bits it already has, so a follower that runs
/// every frame (a bolt's end on its victim) can leave the inverse uncomputed.
class PlacedFrom {
 public:
  /// True when the four are the ones noted last. Asks the target's parent before the placed
  /// object's, as placing does.
  bool Unchanged(const Transform& target, const Transform& placed) const {
    return _noted && target.LocalStamp() == _target && ParentStamp(target) == _targetParent &&
           ParentStamp(placed) == _placedParent && placed.LocalStamp() == _placed;
  }
  /// Notes the four after `placed` was placed from `target`.
  void Note(const Transform& target, const Transform& placed) {
    _target = target.LocalStamp();
    _targetParent = ParentStamp(target);
    _placedParent = ParentStamp(placed);
    _placed = placed.LocalStamp();
    _noted = true;
  }

 private:
  // The parent's matrix stamp (it stays only while the matrix keeps its bits), 0 at the root.
  static uint64_t ParentStamp(const Transform& t) {
    return t.Parent() ? t.Parent()->MatrixStamp() : 0;
  }

  uint64_t _target = 0;
  uint64_t _targetParent = 0;
  uint64_t _placedParent = 0;
  uint64_t _placed = 0;
  bool _noted = false;
};

}  // namespace engine
