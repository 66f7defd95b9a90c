#pragma once
#include "engine/scene/Component.h"

/// The animated target marker: while enabled it spins about its local vertical axis, one turn
/// every `SpinTime` seconds, and (with `_scale`) pulses its scale between 1 and 0.8.
class Crosshair : public engine::Component {
 public:
  /// Scene data: pulse the scale as well as spinning.
  bool _scale = true;

  /// Seconds per turn.
  float SpinTime() const { return _spinTime; }

  /// Starts the endless spin and pulse.
  void OnEnabled() override;
  /// Stops them where they are.
  void OnDisabled() override;

 private:
  const float _spinTime = 3.f;
};
