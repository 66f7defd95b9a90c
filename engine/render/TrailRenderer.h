#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A ribbon left behind a moving object. Each frame, while `emitting`, it samples the object's
/// world position into a ring of fixed capacity (a new sample only once the object has moved
/// `minVertexDistance` from the last one); samples older than `time` seconds of game time drop
/// off, emitting or not. When the ring is full the oldest sample gives way. The renderer draws
/// from the oldest sample through the newest to `HeadPosition`, and never changes it.
///
/// Enabling the component (for example when a pooled object is handed out again) starts an
/// empty trail, so no streak joins its old place to its new one.
class TrailRenderer : public Component {
 public:
  /// One sample.
  struct Point {
    glm::vec3 position;  ///< world position
    double time;         ///< game time of the sample
  };

  /// Seconds of game time a sample lives.
  float time = 0.5f;
  /// Width of the ribbon at its head, world units; it narrows to 0 at the tail.
  float width = 0.1f;
  /// Colour at the head as it shows, RGBA; the tail fades to transparent.
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  /// New samples are taken only while true.
  bool emitting = true;
  /// Distance the object must move before a new sample is taken.
  float minVertexDistance = 0.1f;

  /// A trail keeping at most `capacity` samples (at least 1).
  explicit TrailRenderer(int capacity = 64);

  /// The most samples kept.
  int Capacity() const { return static_cast<int>(_ring.size()); }
  /// The samples kept now.
  int PointCount() const { return _count; }
  /// A sample, 0 being the oldest (the index is clamped; read only while `PointCount` > 0).
  const Point& PointAt(int index) const;
  /// Seconds since a sample was taken, 0 being the oldest.
  float Age(int index) const;
  /// Where the ribbon ends: the object's current world position.
  glm::vec3 HeadPosition() const;
  /// The newest sample's position (read only while `PointCount` > 0).
  glm::vec3 NewestPosition() const { return _newestPosition; }
  /// Drops every sample.
  void Clear();

  /// Starts an empty trail.
  void OnEnabled() override { Clear(); }
  /// Drops old samples and takes a new one.
  void OnFrame() override;

 private:
  std::vector<Point> _ring;
  int _first = 0;
  int _count = 0;
  // The oldest sample's time and the newest one's position, kept beside the ring: a trail on
  // an object lying still asks for them every frame, and the ring is memory of its own.
  double _oldestTime = 0.0;
  glm::vec3 _newestPosition{0.f};
  // The last frame found the object closer than `_closeDistance` to the newest sample, at this
  // local position under the parent matrix of this stamp.
  bool _tooClose = false;
  float _closeDistance = 0.f;
  glm::vec3 _closeLocal{0.f};
  uint64_t _closeParentStamp = 0;
};

}  // namespace engine
