#pragma once
#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Screen;

/// A perspective camera looking along its object's forward (+z), with its up (+y) up the
/// screen. The view spans the whole screen; its aspect is the screen's. Matrices use OpenGL's
/// conventions (eye space looks down -z, clip depth -1..1), so the renderer uses them as they
/// are. Screen points are pixels from the bottom-left corner.
class Camera : public Component {
 public:
  float fieldOfView = 60.f;  ///< vertical field of view in degrees
  float nearClip = 0.3f;     ///< distance of the near plane
  float farClip = 1000.f;    ///< distance of the far plane
  /// What the view shows where nothing is drawn, as shown on screen; unset: the renderer's own
  /// background.
  std::optional<glm::vec4> clearColor;

  /// The main camera: the first active, enabled camera, in creation order, whose object is
  /// tagged "MainCamera", in the current run's world; null when there is none.
  static Camera* Main();

  /// World to OpenGL eye space (position and rotation only; scale is ignored).
  glm::mat4 ViewMatrix() const;
  /// Eye to clip space for the current screen.
  glm::mat4 ProjectionMatrix() const;
  /// Eye to clip space for a screen of this aspect (width over height).
  glm::mat4 ProjectionMatrix(float aspect) const;

  /// The screen point of a world point: x and y in pixels from the bottom-left corner, z the
  /// distance in front of the camera along its forward (negative behind it, where x and y are
  /// mirrored through the screen centre, as the projection gives them).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  /// As above on a given screen.
  glm::vec3 WorldToScreenPoint(glm::vec3 world, const Screen& screen) const;
  /// The ray from the near plane through a screen point, with a unit direction.
  Ray ScreenPointToRay(glm::vec2 point) const;
  /// As above on a given screen.
  Ray ScreenPointToRay(glm::vec2 point, const Screen& screen) const;

  /// Asks the renderer to keep a depth texture for this camera (soft particles, water edges).
  void RequestDepthTexture() { _depthTexture = true; }
  /// True once a depth texture was asked for.
  bool DepthTextureRequested() const { return _depthTexture; }

  /// Leaves the cameras `Main` looks through, whatever path removed it.
  ~Camera() override;

  /// Gives the camera its place in the creation order.
  void OnCreated() override;
  /// Joins the cameras `Main` looks through.
  void OnEnabled() override;
  /// Leaves them.
  void OnDisabled() override;

 private:
  // The kept matrices below, made again only when their inputs changed.
  const glm::mat4& KeptView() const;
  const glm::mat4& KeptProjection(float aspect) const;

  uint64_t _order = 0;
  bool _depthTexture = false;
  // The last view matrix and the placement it was made for: the health bars and labels ask for
  // it about a hundred times a frame, and the inverse is most of the cost of each answer.
  mutable glm::vec3 _viewPosition{0.f};
  mutable glm::quat _viewRotation{1.f, 0.f, 0.f, 0.f};
  mutable glm::mat4 _view{1.f};
  // The local stamps of the transform and those above it when the view was last checked, and
  // how many (-1: none checked yet; a chain longer than `kViewChain` is never kept by them):
  // while they stay, the placement has not changed, and a bar asks nothing of the transforms.
  static constexpr int kViewChain = 4;
  mutable uint64_t _viewStamps[kViewChain] = {};
  mutable int _viewDepth = -1;
  mutable bool _viewKept = false;
  // The projection last made and what it was made from (field of view, aspect, near, far):
  // every health bar projects its unit each frame, and the tangent is the dearest part of it.
  mutable float _projectionInputs[4] = {0.f, 0.f, 0.f, 0.f};
  mutable glm::mat4 _projection{1.f};
  mutable bool _projectionKept = false;
};

}  // namespace engine
