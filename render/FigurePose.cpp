#include "render/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

namespace render {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

bool IsAttack(std::string_view state) {
  constexpr std::string_view kAttack = "Attack";
  if (!state.starts_with(kAttack)) return false;
  const std::string_view rest = state.substr(kAttack.size());
  return rest.empty() || (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '4');
}

// The lunge's weight over the attack's part, 0..1: out fast, back slower.
float LungeWeight(float part) {
  if (part <= 0.f || part >= 1.f) return 0.f;
  constexpr float kOut = 0.3f;
  if (part < kOut) return std::sin(part / kOut * std::numbers::pi_v<float> * 0.5f);
  const float back = (part - kOut) / (1.f - kOut);
  return 0.5f * (1.f + std::cos(back * std::numbers::pi_v<float>));
}

}  // namespace

glm::mat4 FigurePose::Matrix() const {
  // translate(pivot + offset) * turn * scale * translate(-pivot), written out: the products
  // with the unit matrix only copy columns, and a figure that breathes does not turn at all.
  glm::mat4 m(1.f);
  if (eulerDegrees.y == 0.f && eulerDegrees != glm::vec3(0.f)) {
    // A lean and a roll, no heading (every pose but a turned one): the engine's turn about y,
    // then x, then z is the turn about x times the one about z, in closed form.
    const float a = glm::radians(eulerDegrees.x), b = glm::radians(eulerDegrees.z);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    m[0] = {cb, ca * sb, sa * sb, 0.f};
    m[1] = {-sb, ca * cb, sa * cb, 0.f};
    m[2] = {0.f, -sa, ca, 0.f};
  } else if (eulerDegrees != glm::vec3(0.f)) {
    const glm::mat4 turn = glm::mat4_cast(engine::QuatFromEuler(eulerDegrees));
    m[0] = turn[0];
    m[1] = turn[1];
    m[2] = turn[2];
  }
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(pivot + offset, 1.f);
  m[3] = m[0] * -pivot.x + m[1] * -pivot.y + m[2] * -pivot.z + m[3];
  return m;
}

FigurePose FigurePose::Of(const engine::Animator& animator, const engine::Bounds& bounds) {
  FigurePose pose;
  const glm::vec3 centre = bounds.Center();
  pose.pivot = {centre.x, bounds.min.y, centre.z};
  const std::string_view state = animator.CurrentState();
  const float loops = animator.NormalizedTime();
  const float seconds = loops * animator.stateLength;

  if (state == "Die") {
    const float fall = std::clamp(loops / kFallPart, 0.f, 1.f);
    // Falling speeds up until the side hits the ground.
    pose.pivot.x = bounds.max.x;
    pose.eulerDegrees.z = -90.f * fall * fall;
    return pose;
  }

  const bool walkingBool = animator.Walking();
  const bool walking = walkingBool || state == "Run" || state == "Walk";
  if (walking) {
    // The animator runs its walking cycle only while the boolean is set; a walk played by
    // name alone counts its steps from the state's start.
    float cycle = animator.WalkCycle();
    if (!walkingBool && animator.stepPeriod > 0.f)
      cycle = seconds / animator.stepPeriod - std::floor(seconds / animator.stepPeriod);
    // Down on each footfall (a quarter and three quarters), up between them.
    const float lift = std::abs(std::sin(kTau * (cycle - 0.25f)));
    // Over the right foot at the right footfall, over the left one at the left.
    const float side = std::cos(kTau * (cycle - 0.25f));
    pose.offset = {kSwayShift * side, kBobHeight * lift, 0.f};
    pose.eulerDegrees = {kWalkLean, 0.f, -kSwayRoll * side};
  } else {
    const float breath = std::sin(kTau * seconds / kBreathPeriod);
    const float stretch = kBreathScale * 0.5f * (1.f + breath);
    pose.scale = {1.f - stretch * 0.5f, 1.f + stretch, 1.f - stretch * 0.5f};
  }

  if (IsAttack(state)) {
    const float weight = LungeWeight(loops / kAttackPart);
    pose.offset.z += kAttackLunge * weight;
    pose.eulerDegrees.x += kAttackLean * weight;
    pose.scale *= glm::vec3(1.f + kAttackSquash * 0.5f * weight, 1.f - kAttackSquash * weight,
                            1.f + kAttackSquash * 0.5f * weight);
  }
  return pose;
}

}  // namespace render
