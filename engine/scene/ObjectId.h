#pragma once
#include <cstdint>

namespace engine {

/// Identifies a scene object by slot index and generation. A destroyed object's slot gets a new
/// generation, so an old id resolves to nothing instead of to whatever reused the slot.
struct ObjectId {
  uint32_t index = UINT32_MAX;  ///< slot in the world's object table
  uint32_t generation = 0;      ///< generation of that slot when the id was taken

  /// True for an id that was never given an object.
  bool IsNull() const { return index == UINT32_MAX; }
  /// Ids are equal when they name the same slot and generation.
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
