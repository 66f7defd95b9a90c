#pragma once

namespace engine {

/// The shape of a tween's progress over its duration, by the usual easing-function names: "In"
/// starts slowly, "Out" ends slowly, "InOut" does both. Every shape maps 0 to 0 and 1 to 1 and
/// stays within 0..1 in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};

/// The eased fraction of progress `t`; `t` is clamped to 0..1 first, so the result is exactly 0
/// at the start and exactly 1 at the end.
float EaseValue(Ease ease, float t);

/// The facility's default easing: what every tween uses until `SetEase` says otherwise, and what
/// the game means wherever it names no easing. A gentle slow-down on arrival reads well for the
/// short moves and pulses the game makes.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

}  // namespace engine
