/*
 * Stores a curve as keys sorted by time and evaluates it between them. Each way of building a
 * curve goes through `AddKey`, which keeps times strictly increasing, and `Evaluate` relies on
 * that for its binary search and its division.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  _keys.reserve(keys.size());
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 0) to (2, 10) the slope is 5. With equal times it is 0, and the second key then
  // replaces the first, leaving the constant v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve{{t0, v, 0.f, 0.f}, {t1, v, 0.f, 0.f}};
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != _keys.end() && it->time == key.time) {
    *it = key;
  } else {
    it = _keys.insert(it, key);
  }
  return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.f;
  if (!(t > _keys.front().time)) return _keys.front().value;  // NaN lands here too
  if (t >= _keys.back().time) return _keys.back().value;
  // First key strictly after t; the segment is [hi - 1, hi].
  auto hi = std::upper_bound(_keys.begin(), _keys.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  const float dt = b.time - a.time;
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights for s in 0..1. Tangents are slopes per unit of time, hence the factor `dt`.
  // `EaseInOut(0, 0, 1, 10)` at 0.25 gives h01 = 0.15625, so 1.5625.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
