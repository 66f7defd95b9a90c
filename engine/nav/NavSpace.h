#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// The static geometry that agents walk on, seen from above: points are (x, z) floor
/// coordinates held in a `glm::vec2` (its `y` is the world z).
///
/// - The walkable area is the union of axis-aligned rectangles. It bounds agents' centres, as a
///   floor baked for the bodies that walk it would: an agent may stand on the very edge. With no
///   rectangle at all the floor is unbounded.
/// - Obstacles are circles and boxes turned about the vertical axis (scenery). They are solid
///   for the whole body: an agent of radius r keeps its centre at least r from every obstacle.
///
/// Every change bumps `Version`, so cached paths and graph nodes know when to refresh.
class NavSpace {
 public:
  /// Kinds of obstacle.
  enum class Shape { Circle, Box };

  /// One walkable rectangle.
  struct Rect {
    int id;         ///< handle given by `AddRect`
    glm::vec2 min;  ///< lowest x and z
    glm::vec2 max;  ///< highest x and z
  };

  /// One obstacle.
  struct Obstacle {
    int id;                 ///< handle given by `AddCircle` or `AddBox`
    Shape shape;            ///< circle or box
    glm::vec2 centre;       ///< centre on the floor
    glm::vec2 halfExtents;  ///< box: half its size along its own x and z axes
    float radius;           ///< circle: its radius
    float cosYaw;           ///< box: cosine of its yaw
    float sinYaw;           ///< box: sine of its yaw
    glm::vec2 boundsMin;    ///< lowest corner of the axis-aligned bounds
    glm::vec2 boundsMax;    ///< highest corner of the axis-aligned bounds
  };

  /// Distance at which pushed-out points are left outside an inflated obstacle, so that the
  /// blocking tests below do not see them as touching.
  static constexpr float kSkin = 1e-3f;
  /// Slack of the blocking tests: a segment that passes within `radius - kTolerance` is blocked.
  static constexpr float kTolerance = 1e-4f;

  /// Adds a walkable rectangle spanning `a` and `b` (any two opposite corners); returns its
  /// handle.
  int AddRect(glm::vec2 a, glm::vec2 b);
  /// Removes a walkable rectangle; false when the handle is unknown.
  bool RemoveRect(int id);
  /// Adds a circle obstacle; a negative radius is taken as 0. Returns its handle.
  int AddCircle(glm::vec2 centre, float radius);
  /// Adds a box obstacle of the given half size, turned by `yawDegrees` (a positive yaw turns
  /// the box's +z towards +x). Returns its handle.
  int AddBox(glm::vec2 centre, glm::vec2 halfExtents, float yawDegrees);
  /// Removes an obstacle; false when the handle is unknown.
  bool RemoveObstacle(int id);
  /// Removes every walkable rectangle (the floor becomes unbounded).
  void ClearArea();
  /// Removes every obstacle.
  void ClearObstacles();

  /// The walkable rectangles, in the order added.
  const std::vector<Rect>& Rects() const { return _rects; }
  /// The obstacles, in the order added.
  const std::vector<Obstacle>& Obstacles() const { return _obstacles; }
  /// Points just inside the inner (reflex) corners of the walkable area, where paths bend
  /// around its edges.
  const std::vector<glm::vec2>& InnerCorners() const { return _innerCorners; }
  /// Grows with every change of the area or the obstacles.
  uint32_t Version() const { return _version; }

  /// True when the centre `p` lies in the walkable area (edges included).
  bool InArea(glm::vec2 p) const;
  /// The walkable point nearest to `p` (`p` itself when it is walkable).
  glm::vec2 ClampToArea(glm::vec2 p) const;
  /// True when the whole segment from `a` to `b` lies in the walkable area.
  bool SegmentInArea(glm::vec2 a, glm::vec2 b) const;
  /// True when a body of `radius` at `p` overlaps an obstacle.
  bool Blocked(glm::vec2 p, float radius) const;
  /// True when a body of `radius` can slide from `a` to `b` in a straight line: inside the
  /// walkable area and clear of every obstacle.
  bool SegmentClear(glm::vec2 a, glm::vec2 b, float radius) const;
  /// Distance from `p` to an obstacle's outline, 0 inside it.
  static float Distance(const Obstacle& o, glm::vec2 p);

  /// The free walkable place nearest to `p` for a body of `radius`: pushed out of obstacles and
  /// kept in the walkable area (a few rounds, for obstacles that touch the edges).
  glm::vec2 Resolve(glm::vec2 p, float radius) const;
  /// Moves a body of `radius` from `from` by `offset`, in steps short enough that it cannot
  /// tunnel through an obstacle, sliding along edges and obstacles. Returns where it ends.
  glm::vec2 Slide(glm::vec2 from, glm::vec2 offset, float radius) const;

 private:
  // An obstacle's bounds grown by a slack for rounding, dense for the walks that skip the
  // obstacles far from a point: one per obstacle, in the same order.
  struct Reach {
    glm::vec2 min;
    glm::vec2 max;
  };

  glm::vec2 PushOut(glm::vec2 p, float radius, bool& pushed) const;
  void RebuildReaches();
  void RebuildInnerCorners();
  void Changed() { ++_version; }

  std::vector<Rect> _rects;
  std::vector<Obstacle> _obstacles;
  std::vector<Reach> _reaches;
  // The union of `_reaches` (empty, min above max, without obstacles).
  Reach _allReach{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  std::vector<glm::vec2> _innerCorners;
  int _nextId = 1;
  uint32_t _version = 1;
};

}  // namespace engine
