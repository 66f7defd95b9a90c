#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/ObjectId.h"

namespace engine {

class SceneObject;

/// The world's table of its objects by id. References read it straight, without a call into the
/// world and without touching the object: finding that a referenced object is gone or destroyed
/// costs one read of a dense table, however the objects lie on the heap.
class ObjectSlots {
 public:
  /// One place of the table.
  struct Slot {
    std::unique_ptr<SceneObject> object;  ///< the object in memory here, or null
    uint32_t generation = 1;              ///< bumped when the object leaves memory
    bool destroyed = false;  ///< the object's `IsDestroyed`, kept here for the references
  };

  /// The object with this id while it is in memory (marked destroyed or not), or null.
  SceneObject* Existing(ObjectId id) const {
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
  }
  /// The object with this id until it is destroyed, or null.
  SceneObject* Live(ObjectId id) const {
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation && !slot.destroyed ? slot.object.get() : nullptr;
  }

  /// The places, by index; the world alone changes them.
  std::vector<Slot> slots;
};

}  // namespace engine
