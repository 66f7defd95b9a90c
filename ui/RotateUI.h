#pragma once
#include "engine/scene/Component.h"

/// Spins a screen element about its own z axis, for loading rings and shining backdrops.
class RotateUI : public engine::Component {
 public:
  /// Scene data: the element turns while this is set.
  bool canRotate = true;
  /// Scene data: degrees per second of game time; positive values turn counter-clockwise on
  /// screen (the element's right side swings up).
  float speed = 10.f;

  /// Turns the element by `speed` times the frame's game time.
  void OnFrame() override;
};
