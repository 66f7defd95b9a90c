#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an `AnimationCurve`: a value at a time, with the slopes (value per unit of time)
/// of the curve arriving at and leaving the key.
struct Keyframe {
  float time = 0.f;        ///< where the key sits
  float value = 0.f;       ///< the curve's value there
  float inTangent = 0.f;   ///< slope of the segment arriving at the key
  float outTangent = 0.f;  ///< slope of the segment leaving the key
};

/// A float function of time drawn through keys, as the scene editor authors them: between two
/// keys a cubic Hermite segment set by their values and tangents; before the first key the first
/// value, after the last the last value. An empty curve is 0 everywhere; one key gives its value.
class AnimationCurve {
 public:
  /// An empty curve.
  AnimationCurve() = default;
  /// A curve through `keys`, in any order (they are sorted by time).
  AnimationCurve(std::initializer_list<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1), constant beyond.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A smooth start and stop from (t0, v0) to (t1, v1): zero tangents at both keys.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value `v` from t0 to t1 (and beyond).
  static AnimationCurve Constant(float t0, float t1, float v);

  /// The curve's value at `t`.
  float Evaluate(float t) const;

  /// Adds a key where its time belongs; a key already at that time is replaced. Returns the
  /// key's index.
  int AddKey(Keyframe key);
  /// Adds a key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  /// The keys, sorted by time.
  const std::vector<Keyframe>& Keys() const { return _keys; }
  /// Number of keys.
  int KeyCount() const { return static_cast<int>(_keys.size()); }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
