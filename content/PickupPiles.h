#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/ItemType.h"
#include "engine/scene/Component.h"

namespace content {

/// Throws heaps of pickups onto the floor when the scene starts, so a test scene has something
/// to collect. Each pickup comes from the scene's pools and is thrown from just above its
/// heap's centre with a small push drawn from the run's random source; it lands, comes to rest
/// and can be taken once its wait is over, like any pickup an enemy drops.
class PickupPiles : public engine::Component {
 public:
  /// One heap.
  struct Pile {
    glm::vec3 centre;  ///< where it lands, on the floor
    ItemType type;     ///< what it is made of
    int count;         ///< how many pickups
  };

  /// Scene data: the heaps, thrown in this order.
  std::vector<Pile> piles;
  /// Scene data: how far from the centre, at most, a pickup starts (each of x and z).
  float scatter = 0.4f;
  /// Scene data: the largest sideways push of a throw. Pickups do not roll, so they are thrown
  /// apart rather than onto one another.
  float spread = 0.4f;

  /// Throws every heap. Draws, per pickup and in order: the x and z of the start offset, then
  /// the x and z of the push.
  void OnStarted() override;
};

}  // namespace content
