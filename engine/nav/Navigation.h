#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavPathfinder.h"
#include "engine/nav/NavSpace.h"

namespace engine {

class NavAgent;

/// The run's navigation: the walkable floor, its static obstacles and every active `NavAgent`.
/// The runtime owns one and steps it once per frame, after physics and before the destroy
/// queue, with the frame's game time. See `NavAgent` for how agents behave and `NavSpace` for
/// the geometry (the walkable rectangles bound agents' centres; obstacles are solid for their
/// whole body). The floor is flat at `FloorHeight`; positions given here ignore y.
///
/// A step, for the agents in the order they joined: follow or re-plan paths and pick the wanted
/// velocity; steer aside from agents ahead; accelerate and move, sliding along edges and
/// obstacles; push apart bodies that still overlap (a few rounds over a uniform grid); write
/// positions and rotations back. Nothing here allocates in the steady state.
class Navigation {
 public:
  /// Rounds of pushing overlapping agents apart per step.
  int separationRounds = 4;
  /// Seconds ahead that agents look for one another to steer aside.
  float avoidanceTime = 0.6f;

  /// An unbounded floor with no obstacles and no agents.
  Navigation();
  /// Detaches every agent still registered.
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  /// The height of the floor that agents stand on.
  float FloorHeight() const { return _floorHeight; }
  /// Sets the floor height; agents move onto it at the next step.
  void SetFloorHeight(float y) { _floorHeight = y; }

  /// Adds a walkable rectangle with opposite corners `a` and `b`; returns its handle.
  int AddWalkableRect(glm::vec3 a, glm::vec3 b);
  /// Removes a walkable rectangle; false for an unknown handle.
  bool RemoveWalkableRect(int id) { return _space.RemoveRect(id); }
  /// Removes every walkable rectangle: the floor becomes unbounded.
  void ClearWalkableArea() { _space.ClearArea(); }
  /// Adds a circle obstacle; returns its handle.
  int AddCircleObstacle(glm::vec3 centre, float radius);
  /// Adds a box obstacle with half sizes `halfExtents.x` and `halfExtents.z`, turned by
  /// `yawDegrees` about the vertical axis; returns its handle.
  int AddBoxObstacle(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees = 0.f);
  /// Removes an obstacle; false for an unknown handle.
  bool RemoveObstacle(int id) { return _space.RemoveObstacle(id); }
  /// Removes every obstacle.
  void ClearObstacles() { _space.ClearObstacles(); }
  /// The floor geometry.
  const NavSpace& Space() const { return _space; }

  /// The free walkable point nearest to `p` for a body of `radius`, at the floor height.
  glm::vec3 ClosestFreePoint(glm::vec3 p, float radius = 0.f) const;
  /// True when a body of `radius` at `p` is in the walkable area and clear of obstacles.
  bool IsFree(glm::vec3 p, float radius = 0.f) const;
  /// True when a body of `radius` can go straight from `a` to `b`.
  bool IsLineClear(glm::vec3 a, glm::vec3 b, float radius = 0.f) const;
  /// Plans a path as an agent of `radius` would, from `from` to the free point nearest `to`;
  /// fills `corners` (excluding `from`). Returns false when the path ends short of it.
  bool CalculatePath(glm::vec3 from, glm::vec3 to, float radius, std::vector<glm::vec3>& corners);

  /// Number of agents taking part.
  int AgentCount() const { return static_cast<int>(_agents.size()); }
  /// The navigation phase of a frame: moves every agent by `dt` seconds (nothing when 0).
  void Step(float dt);

  // Used by NavAgent.
  /// Adds an agent and settles it on the floor.
  void Register(NavAgent& agent);
  /// Removes an agent.
  void Unregister(NavAgent& agent);
  /// Plans `agent`'s path from `from` to its destination.
  void Plan(NavAgent& agent, glm::vec2 from);
  /// Puts the agent's object at floor point `p`, at the floor height.
  void Place(NavAgent& agent, glm::vec2 p) const;

 private:
  void FollowPath(NavAgent& agent, glm::vec2 p);
  glm::vec2 WantedVelocity(NavAgent& agent, glm::vec2 p) const;
  glm::vec2 SteerAside(size_t i, glm::vec2 wanted);
  void Separate(size_t count);
  void PartFrom(size_t i, float maxRadius, bool later);
  void Part(size_t i, size_t j);
  void Moved(glm::vec2 from, glm::vec2 to);
  void AddDrift();
  void OrderMet(glm::vec2 p);
  void Face(NavAgent& agent, glm::vec2 velocity, float dt) const;

  NavSpace _space;
  NavPathfinder _pathfinder{_space};
  std::vector<NavAgent*> _agents;
  float _floorHeight = 0.f;
  // Step scratch, one entry per agent.
  std::vector<glm::vec2> _pos;
  std::vector<glm::vec2> _vel;
  std::vector<glm::vec2> _push;
  std::vector<float> _radius;
  std::vector<uint8_t> _marks;
  // The agents' places when the grid was built; since then none moved farther than `_drift`
  // along either axis, so searches grown by it still find every agent near. `_moved` is the
  // largest move of the walk under way.
  NavGrid _grid;
  float _gridCell = 1.f;
  float _drift = 0.f;
  float _moved = 0.f;
  NavWalkOrder _order;
  // The step's largest radius and speed.
  float _maxRadius = 0.f;
  float _maxVelocity = 0.f;
  // Agents whose pairs the current separation round looks at, and those it found touching.
  std::vector<int> _active;
  std::vector<int> _touched;
  // Those one agent meets that count (the bodies it overlaps, those it steers aside from and
  // by how much), keyed by agent and then by their place in the walk's order.
  struct Met {
    uint64_t key;
    glm::vec2 steer;
  };
  std::vector<Met> _met;
  std::vector<glm::vec2> _pathScratch;
};

}  // namespace engine
