#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {
class Animator;
}

namespace render {

/// How an animated figure is drawn this frame, worked out from its animator's state alone: the
/// models are rigid meshes without bones, so a whole figure bobs, sways, breathes, lunges and
/// falls as one. The pose is a change of the figure's space, the space of the animator's object
/// (x right, y up, z the way the figure faces), applied to every mesh below that object when
/// it is drawn; the scene itself is never changed.
///
/// What the animator's state gives, in order of precedence:
/// - "Die": a fall onto the right side over the first part of the state, about the bottom
///   edge of that side, ending on the ground and staying there.
/// - Walking (the animator's walking boolean, "moving" by default, or the state "Run" or
///   "Walk"): a footstep bob that touches down at each footfall of the walking cycle
///   ("RightStep" at a quarter, "LeftStep" at three quarters) and peaks between them, a sway
///   over the foot that is down, and a slight lean forward.
/// - Otherwise a slow breathing scale.
/// - "Attack" and "Attack2" to "Attack4" add a quick lunge, lean forward and squash over the
///   state's first part to either of the two above.
struct FigurePose {
  /// Height of the footstep bob, figure units.
  static constexpr float kBobHeight = 0.12f;
  /// Sideways shift over the foot that is down, figure units.
  static constexpr float kSwayShift = 0.05f;
  /// Roll towards the foot that is down, degrees.
  static constexpr float kSwayRoll = 4.f;
  /// Lean forward while walking, degrees.
  static constexpr float kWalkLean = 6.f;
  /// Seconds of one breath.
  static constexpr float kBreathPeriod = 2.4f;
  /// How much a breath stretches the figure upwards (and half as much narrower).
  static constexpr float kBreathScale = 0.03f;
  /// The part of an attack state's loop taken by the lunge.
  static constexpr float kAttackPart = 0.4f;
  /// Lean forward at the height of a lunge, degrees.
  static constexpr float kAttackLean = 20.f;
  /// Step forward at the height of a lunge, figure units.
  static constexpr float kAttackLunge = 0.3f;
  /// How much a figure squashes at the height of a lunge (and widens half as much), so the
  /// blow reads on a small screen.
  static constexpr float kAttackSquash = 0.1f;
  /// The part of the "Die" state's loop taken by the fall.
  static constexpr float kFallPart = 0.35f;

  glm::vec3 pivot{0.f};         ///< the point turned and scaled about, figure space
  glm::vec3 offset{0.f};        ///< moves the figure, figure space
  glm::vec3 eulerDegrees{0.f};  ///< turns it about the pivot (engine convention; x > 0 leans
                                ///< forward, z < 0 rolls onto the right side)
  glm::vec3 scale{1.f};         ///< scales it about the pivot

  /// The change as a matrix in figure space: scale and turn about the pivot, then move.
  glm::mat4 Matrix() const;
  /// The pose of `animator` now, for a figure whose meshes fill `bounds` in figure space.
  static FigurePose Of(const engine::Animator& animator, const engine::Bounds& bounds);
};

}  // namespace render
