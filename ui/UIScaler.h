#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

/// Makes a screen element pulse to draw the eye: each time it becomes active it rests at scale
/// 1, waits `_startDelay` seconds of game time, then repeats forever a 2.25 s pulse (a 1.2 s
/// pause and two swells to `_scale`) on real time, so a paused game keeps pulsing.
class UIScaler : public engine::Component {
 public:
  /// The scale used when `_scale` is 0.
  static constexpr float kDefaultScale = 1.15f;

  /// Scene data: the element that pulses (this object's own element when left empty at
  /// creation).
  engine::Ref<engine::RectTransform> _targetUI;
  /// Scene data: seconds of game time between becoming active and the first pulse.
  float _startDelay = 0.f;
  /// Scene data: the peak scale of a pulse; 0 is taken as `kDefaultScale`.
  float _scale = kDefaultScale;

  /// Kills the running pulse where it is (no completion) and the start delay still waiting;
  /// with `disable` the element also stops pulsing when it becomes active again.
  void Stop(bool disable);

  /// The running pulse sequence (an inactive handle when none runs).
  engine::Sequence PulseSequence() const { return _sequence; }
  /// True while pulsing is wanted.
  bool PulsingEnabled() const { return _enabled; }

  /// Takes this object's own element as the target when none was set.
  void OnCreated() override;
  /// Resets the element's scale to 1 and, if pulsing is wanted, starts the start delay.
  void OnEnabled() override;
  /// Kills the running pulse; the element keeps the scale it had.
  void OnDisabled() override;

 private:
  engine::Routine Scaling();
  engine::Transform* Target() const;
  void KillSequence();

  engine::Sequence _sequence;
  bool _enabled = true;
  engine::RoutineHandle _scaling;
};
