#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace engine {

/// A dashed line through a list of world points, drawn as a ribbon that faces the camera. Pure
/// data with no frame cost: game code sets the points, the renderer reads them.
///
/// The dashes follow the material's texture: one repeat of the texture spans `dashLength`
/// world units divided by `textureScale.x`, its first half drawn and its second half left open,
/// and `material.textureOffset.x` shifts the pattern along the line (a growing offset moves the
/// dashes from the end towards the start). The points live in a buffer that only grows, so a
/// line whose point count stays the same allocates nothing from frame to frame.
class LineRenderer : public Component {
 public:
  /// The surface: `color` is the dashes' colour, `textureOffset.x` the scroll of the dashes.
  Material material{"Line", {1.f, 1.f, 1.f, 1.f}, {0.f, 0.f}};
  /// Repeats of the dash texture per `dashLength`; x along the line (y is not used).
  glm::vec2 textureScale{1.f, 1.f};
  /// Width of the ribbon in world units.
  float width = 0.1f;
  /// World length of one dash and the gap after it at a texture scale of 1; 0 draws it whole.
  float dashLength = 0.6f;

  /// Number of points drawn.
  int PositionCount() const { return _count; }
  /// Sets the number of points; new points start at the origin. The buffer grows when needed
  /// and never shrinks.
  void SetPositionCount(int count);
  /// Sets point `index` (ignored outside 0..`PositionCount` - 1).
  void SetPosition(int index, glm::vec3 position);
  /// Point `index` (the origin outside 0..`PositionCount` - 1).
  glm::vec3 GetPosition(int index) const;
  /// Copies `count` points from `positions` and makes them the whole line.
  void SetPositions(const glm::vec3* positions, int count);
  /// The points in use, for the renderer.
  const glm::vec3* Positions() const { return _positions.data(); }

 private:
  std::vector<glm::vec3> _positions;
  int _count = 0;
};

}  // namespace engine
