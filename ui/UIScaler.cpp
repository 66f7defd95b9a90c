#include "ui/UIScaler.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float kPause = 1.2f;
constexpr float kSwellUp = 0.25f;
constexpr float kSwellDown = 0.3f;
constexpr float kSecondSwellUp = 0.25f;
constexpr float kSecondSwellDown = 0.25f;
}  // namespace

engine::Transform* UIScaler::Target() const {
  engine::RectTransform* target = _targetUI.Get();
  return target ? &target->GetTransform() : nullptr;
}

void UIScaler::OnCreated() {
  if (!_targetUI) _targetUI = GetComponent<engine::RectTransform>();
}

void UIScaler::OnEnabled() {
  if (_scale == 0.f) _scale = kDefaultScale;
  if (engine::Transform* target = Target()) target->SetLocalScale(glm::vec3(1.f));
  if (_enabled) _scaling = StartRoutine(Scaling());
}

void UIScaler::OnDisabled() {
  // Disabling only the component leaves its routines running; the delay must not start a pulse
  // on a hidden element.
  StopRoutine(_scaling);
  KillSequence();
}

void UIScaler::Stop(bool disable) {
  StopRoutine(_scaling);
  KillSequence();
  if (disable) _enabled = false;
}

void UIScaler::KillSequence() {
  _sequence.Kill(false);
  _sequence = {};
}

engine::Routine UIScaler::Scaling() {
  co_await engine::WaitGameSeconds{_startDelay};
  _scaling = {};
  engine::Transform* target = Target();
  if (!target) co_return;
  KillSequence();
  // The swells keep the facility's default easing; the in-out sine shapes the whole loop.
  _sequence = engine::MakeSequence(&target->Object());
  _sequence.AppendInterval(kPause)
      .Append(engine::DoScale(*target, _scale, kSwellUp))
      .Append(engine::DoScale(*target, 1.f, kSwellDown))
      .Append(engine::DoScale(*target, _scale, kSecondSwellUp))
      .Append(engine::DoScale(*target, 1.f, kSecondSwellDown))
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetRealTime();
}
