#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {

/// A bar whose value lies between a minimum and a maximum (progress bars). The value is always
/// kept inside the range; `ValueChanged` fires whenever it changes.
class Slider : public Component {
 public:
  /// Raised with the new value each time the value changes.
  Event<float> ValueChanged;

  /// The lower end of the range.
  float Min() const { return _min; }
  /// The upper end of the range.
  float Max() const { return _max; }
  /// The value, within Min..Max.
  float Value() const { return _value; }
  /// The value as a fraction of the range (0 when the range is empty).
  float NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.f; }

  /// Sets the value, clamped to the range; raises `ValueChanged` if it changed. NaN is ignored.
  void SetValue(float value);
  /// Sets the value, clamped, without raising `ValueChanged`.
  void SetValueWithoutNotify(float value);
  /// Sets the range (the ends are swapped if given the wrong way round) and clamps the value
  /// into it, raising `ValueChanged` if that moved it.
  void SetRange(float min, float max);

 private:
  float Clamp(float value) const { return value < _min ? _min : (value > _max ? _max : value); }

  float _min = 0.f;
  float _max = 1.f;
  float _value = 0.f;
};

}  // namespace engine
