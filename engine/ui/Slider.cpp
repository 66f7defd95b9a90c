/*
 * Keeps the value inside its range; `SetRange` goes through `SetValue`, so a value moved by a new
 * range is announced the same way.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

namespace engine {

void Slider::SetValue(float value) {
  // NaN fails both comparisons in `Clamp` and would be stored as it is.
  if (std::isnan(value)) return;
  const float clamped = Clamp(value);
  if (clamped == _value) return;
  _value = clamped;
  ValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  if (!std::isnan(value)) _value = Clamp(value);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  if (min > max) std::swap(min, max);
  _min = min;
  _max = max;
  SetValue(_value);
}

}  // namespace engine
