#include "units/TargetPointer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/math/Trig.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void TargetPointer::Show(engine::Transform& target) {
  _target = &target.Object();
  Object().SetActive(true);
}

void TargetPointer::Remove() {
  _target.Reset();
  Object().SetActive(false);
}

void TargetPointer::RemoveTarget() {
  _target.Reset();
}

void TargetPointer::Colorize(glm::vec4 color) {
  if (engine::Image* arrow = _arrow.Get()) arrow->color = color;
  if (engine::Image* icon = _icon.Get()) icon->color = color;
}

void TargetPointer::OnStarted() {
  if (GameData::Instance) _player = GameData::Instance->PlayerObject;
}

void TargetPointer::OnFrame() {
  engine::SceneObject* target = _target.Get();
  if (!target) return;
  const engine::SceneObject* player = _player.Get();
  const engine::Camera* camera = engine::Camera::Main();
  engine::RectTransform* pointer = _pointerRectTransform.Get();
  if (player && camera && pointer) {
    const engine::Screen& screen = engine::Runtime::Current().GetScreen();
    const glm::vec3 t = camera->WorldToScreenPoint(target->GetTransform().Position(), screen);
    const glm::vec3 p = camera->WorldToScreenPoint(player->GetTransform().Position(), screen);
    const glm::vec3 between = t - p;
    // Like a zero vector normalised, a target on the hero's own screen point gives d = 0.
    const glm::vec3 d =
        glm::dot(between, between) > 1e-10f ? glm::normalize(between) : glm::vec3(0.f);
    // The sign of the z of d x up is the sign of d.x; straight up or down counts as positive.
    const float sign = d.x < 0.f ? -1.f : 1.f;
    const float angle = engine::Acos(std::clamp(d.y, -1.f, 1.f)) * kRadToDeg * sign;
    engine::Transform& turned = pointer->GetTransform();
    turned.SetLocalEulerAngles({0.f, 0.f, -angle});

    glm::vec3 s = t;
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    const bool offScreen = s.x < 0.f || s.y < kBottomBand || s.x > width || s.y > height;
    Colorize(offScreen ? _mainColor : glm::vec4(0.f));
    if (s.z < 0.f) {
      // Behind the camera the projection mirrors the point; mirror it back and flip the arrow.
      turned.SetLocalEulerAngles({0.f, 0.f, -180.f - angle});
      s = -s;
    }
    const float inset = std::clamp(_edgeInset, 0.f, std::min(width, height) * 0.5f);
    const float top = std::max(kBottomBand, height - inset);
    pointer->SetScreenPosition(
        {std::clamp(s.x, inset, std::max(inset, width - inset)), std::clamp(s.y, kBottomBand, top)},
        screen);
  }
  if (!target->ActiveInHierarchy()) Colorize(glm::vec4(0.f));
}
