#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Navigation;

/// Walks its object over the floor of the run's `Navigation`: to a destination along a path
/// around the obstacles, or by direct offsets (`Move`). The navigation phase of each frame
/// steers every agent (after physics, before the destroy queue); this component has no
/// `OnFrame` of its own.
///
/// - Position: the object's transform is the agent's position. Setting the transform moves the
///   agent at once; the navigation phase keeps it on the floor height, in the walkable area and
///   out of obstacles.
/// - Destination: `SetDestination` takes the free walkable point nearest to the target, plans a
///   path there at once (so `RemainingDistance` is right in the same frame) and clears the stop
///   flag: a new destination resumes a stopped agent. Giving the same destination again keeps
///   the path. Paths are planned again only when the destination changes, when the obstacles
///   or the area change, or when the way to the next corner is found blocked.
/// - Steering: the agent accelerates towards the next corner up to `speed`, cuts corners it
///   can already see past, brakes on the last stretch so that it halts at `stoppingDistance`
///   from the destination, and then stands (the path stays, with `RemainingDistance` at most
///   `stoppingDistance`; an agent pushed more than 0.02 beyond it walks back). Stopping
///   (`SetStopped(true)`) and `ResetPath` halt it at once.
/// - Crowds: agents look ahead for one another and steer aside (to their right when meeting
///   head-on), and bodies that still overlap are pushed apart, so they do not pass through one
///   another. Standing agents are pushed too.
/// - Enable and disable: only active and enabled agents take part. A disabled agent leaves the
///   navigation: it does not move, is not avoided by the others (they walk through it) and
///   loses its path; enabling it places it on the floor again.
class NavAgent : public Component {
 public:
  /// Top speed, units per second.
  float speed = 3.5f;
  /// How fast the velocity may change, units per second squared (0 or less: at once).
  float acceleration = 8.f;
  /// How fast the agent turns to face its movement, degrees per second (0 or less: at once).
  float angularSpeed = 120.f;
  /// Distance from the destination at which the agent counts as arrived and stops.
  float stoppingDistance = 0.f;
  /// Radius of the body, for obstacles and for other agents.
  float radius = 0.5f;
  /// When true, the agent turns its object (yaw only) to face its velocity at `angularSpeed`;
  /// when false, it leaves the rotation alone.
  bool updateRotation = true;

  /// An agent with room for a path of several corners, so planning does not allocate.
  NavAgent();

  /// Sets the destination (y is ignored), plans the path and clears the stop flag. Returns
  /// false, changing nothing, when the agent is not active and enabled.
  bool SetDestination(glm::vec3 target);
  /// The destination being walked to (the free point chosen for the last target), or the
  /// agent's position when it has no path.
  glm::vec3 Destination() const;
  /// Halts (true) or resumes (false) walking along the path; the path is kept.
  void SetStopped(bool stopped);
  /// True while the stop flag is set.
  bool IsStopped() const { return _stopped; }
  /// Forgets the path and halts at once.
  void ResetPath();
  /// True while the agent has a path (also after arriving).
  bool HasPath() const { return _hasPath; }
  /// True when the path reaches the destination; false when the destination could not be
  /// reached and the path ends at the nearest reachable point.
  bool PathComplete() const { return _hasPath && _complete; }
  /// Moves the agent at once by `offset` (y ignored), sliding along the edges of the walkable
  /// area and around obstacles. Works while stopped; does nothing when not active and enabled.
  void Move(glm::vec3 offset);
  /// The velocity the agent moves with (y is 0).
  glm::vec3 Velocity() const { return {_velocity.x, 0.f, _velocity.y}; }
  /// Replaces the current velocity (y ignored); steering goes on from it next step.
  void SetVelocity(glm::vec3 velocity) { _velocity = {velocity.x, velocity.z}; }
  /// Length of the path still to walk, on the floor; 0 without a path.
  float RemainingDistance() const;
  /// Puts the agent at the free point nearest to `position`, forgetting its path and velocity.
  /// Returns false, changing nothing, when the agent is not active and enabled.
  bool Warp(glm::vec3 position);
  /// True while the agent takes part in the navigation (active and enabled).
  bool IsOnNavigation() const { return _nav != nullptr; }
  /// Number of path corners still ahead (the last is the destination).
  int CornerCount() const;
  /// A corner still ahead, 0 being the next one, at the floor height (the agent's position
  /// when there is no such corner).
  glm::vec3 Corner(int index) const;

  /// Joins the run's navigation and settles on the floor.
  void OnEnabled() override;
  /// Leaves the navigation, forgetting the path.
  void OnDisabled() override;

 private:
  friend class Navigation;

  glm::vec2 FloorPosition() const;
  float RemainingFrom(glm::vec2 p) const;

  Navigation* _nav = nullptr;
  glm::vec2 _destination{0.f};
  glm::vec2 _velocity{0.f};
  std::vector<glm::vec2> _corners;
  size_t _corner = 0;
  unsigned _pathVersion = 0;
  bool _hasPath = false;
  bool _complete = false;
  bool _stopped = false;
  bool _arrived = false;
};

}  // namespace engine
