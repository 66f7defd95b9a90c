#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Runtime.h"
#include "engine/math/Trig.h"

namespace engine {
namespace {

// The enabled cameras, so finding the main one (done by many components each frame) does not
// walk the scene. Entries leave in OnDisabled, which runs for every camera before its world is
// torn down, so none outlives its run.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

uint64_t g_nextOrder = 0;

}  // namespace

Camera::~Camera() {
  std::erase(EnabledCameras(), this);
}

void Camera::OnCreated() {
  _order = ++g_nextOrder;
}

void Camera::OnEnabled() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisabled() {
  std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
  if (!Runtime::HasCurrent()) return nullptr;
  const World* world = &Runtime::Current().GetWorld();
  Camera* best = nullptr;
  for (Camera* c : EnabledCameras()) {
    if (&c->GetWorld() != world || c->Object().IsDestroyed()) continue;
    if (!c->IsActiveAndEnabled() || !c->Object().CompareTag("MainCamera")) continue;
    if (!best || c->_order < best->_order) best = c;
  }
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  return KeptView();
}

const glm::mat4& Camera::KeptView() const {
  const Transform& t = GetTransform();
  // The placement is made of the local values up the chain alone: while none of their stamps
  // (each only ever its own transform's) changed, nor the chain's length, it is the same.
  int depth = 0;
  bool same = _viewKept;
  const Transform* up = &t;
  for (; up && depth < kViewChain; up = up->Parent(), ++depth) {
    const uint64_t stamp = up->LocalStamp();
    if (stamp != _viewStamps[depth]) same = false;
    _viewStamps[depth] = stamp;
  }
  // A longer chain is not kept: its view is checked bit for bit below each time.
  if (up) same = false;
  if (same && depth == _viewDepth) return _view;
  _viewDepth = depth;
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  // Bit for bit the placement it was made for: the same matrix as made afresh.
  if (_viewKept && std::memcmp(&position, &_viewPosition, sizeof position) == 0 &&
      std::memcmp(&rotation, &_viewRotation, sizeof rotation) == 0)
    return _view;
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
  // The engine looks along +z, OpenGL's eye space along -z: mirror z.
  _view = glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}) * glm::inverse(cameraToWorld);
  _viewPosition = position;
  _viewRotation = rotation;
  _viewKept = true;
  return _view;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return ProjectionMatrix(Runtime::Current().GetScreen().Aspect());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return KeptProjection(aspect);
}

const glm::mat4& Camera::KeptProjection(float aspect) const {
  const float inputs[4] = {fieldOfView, aspect, nearClip, farClip};
  // Bit for bit the inputs it was made from: the same matrix as made afresh.
  if (_projectionKept && std::memcmp(inputs, _projectionInputs, sizeof inputs) == 0)
    return _projection;
  _projection = engine::Perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
  std::memcpy(_projectionInputs, inputs, sizeof inputs);
  _projectionKept = true;
  return _projection;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return WorldToScreenPoint(world, Runtime::Current().GetScreen());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, const Screen& screen) const {
  // The kept matrices by reference: a bar per unit asks this every frame.
  const glm::vec4 eye = KeptView() * glm::vec4(world, 1.f);
  const glm::vec4 clip = KeptProjection(screen.Aspect()) * eye;
  // A point in the camera's own plane has w = 0; keep the result finite.
  float w = clip.w;
  if (std::abs(w) < 1e-6f) w = w < 0.f ? -1e-6f : 1e-6f;
  const glm::vec2 ndc{clip.x / w, clip.y / w};
  const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * screen.Size();
  return {pixels.x, pixels.y, -eye.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 point) const {
  return ScreenPointToRay(point, Runtime::Current().GetScreen());
}

Ray Camera::ScreenPointToRay(glm::vec2 point, const Screen& screen) const {
  const glm::vec2 ndc = point / screen.Size() * 2.f - 1.f;
  const float tanHalf = engine::Tan(glm::radians(fieldOfView) * 0.5f);
  // The point's direction in camera space, scaled to reach the plane z = 1.
  const glm::vec3 local{ndc.x * tanHalf * screen.Aspect(), ndc.y * tanHalf, 1.f};
  const Transform& t = GetTransform();
  const glm::quat rotation = t.Rotation();
  Ray ray;
  ray.origin = t.Position() + rotation * (local * nearClip);
  ray.direction = glm::normalize(rotation * local);
  return ray;
}

}  // namespace engine
