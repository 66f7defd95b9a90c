#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace bot {

/// Walks the hero to one place after another with the stick at full deflection, so it moves
/// at the hero's own speed. The stick's x is the world's x and its y the world's z (the camera
/// looks along +z, so up the screen is forward). When the hero makes no headway for a while (a
/// rock in the way) it steps aside, alternately left and right of the line, and after a few
/// such tries it gives the place up. A place to keep off (`Avoid`) is walked round, unless the
/// target lies on it.
class Walker {
 public:
  /// How far from the place counts as there, by default.
  static constexpr float kArrived = 0.3f;
  /// Seconds without getting closer by `kHeadway` before stepping aside.
  static constexpr double kNoHeadwaySeconds = 1.5;
  /// The distance that counts as headway.
  static constexpr float kHeadway = 0.25f;
  /// Seconds of each step aside.
  static constexpr double kAsideSeconds = 0.8;
  /// Steps aside before the place is given up.
  static constexpr int kTries = 4;

  /// The stick that walks a hero at `hero` towards `target` at time `now` (seconds), arriving
  /// within `radius` (then the stick is 0). A target more than a step away from the last one
  /// starts afresh.
  glm::vec2 Toward(glm::vec3 hero, glm::vec3 target, double now, float radius = kArrived);
  /// True when the last `Toward` found the hero there.
  bool Arrived() const { return _arrived; }
  /// True once the hero has stepped aside `kTries` times without reaching the target.
  bool GaveUp() const { return _tries >= kTries; }
  /// Forgets the target.
  void Reset();
  /// Keeps the hero more than `radius` from `place` on its walks (nothing: walks straight).
  void Avoid(std::optional<glm::vec3> place, float radius);

 private:
  bool _hasTarget = false;
  glm::vec3 _target{0.f};
  float _best = 0.f;     // the closest the hero has come since the last headway
  double _bestAt = 0.0;  // when it came that close
  double _asideUntil = -1.0;
  glm::vec2 _aside{0.f};
  int _tries = 0;
  bool _arrived = false;
  std::optional<glm::vec2> _avoid;
  float _avoidRadius = 0.f;
};

}  // namespace bot
