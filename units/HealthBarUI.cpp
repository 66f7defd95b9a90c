/*
 * Shows a unit's health as a fill that jumps to the new ratio and a trail that drains after it,
 * and keeps both over the unit on the screen. Init binds the unit; after that UpdateHealthBar has
 * to be called on each health change, because OnFrame moves only the trail and the position.
 */
#include "units/HealthBarUI.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "units/Unit.h"

void HealthBarUI::Init(Unit& unit) {
  _unit = &unit;
  if (engine::Image* image = _barImage.Get())
    image->color = unit.UnitType == ::UnitType::Enemy ? _red : _green;
  Object().SetActive(true);
  UpdateHealthBar();
  // Snaps the trail to the fill, so a newly bound unit does not start with a drain.
  SetTrail(_fillRatio);
}

// The time applies to fading out only; fading in takes 0.2 s.
void HealthBarUI::Fade(bool value, float time) {
  if (value && _visible) return;
  _alphaTween.Kill();
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (value) Show();
  // With no group there is no alpha to tween, so the bar switches at once.
  if (!group) {
    if (!value) Hide();
    return;
  }
  auto get = [group] { return group->alpha; };
  auto set = [group](float a) { group->alpha = a; };
  if (value) {
    _alphaTween = engine::TweenFloat(&Object(), get, set, 1.f, 0.2f).SetEase(engine::Ease::Linear);
  } else {
    _alphaTween = engine::TweenFloat(&Object(), get, set, 0.f, time)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { Hide(); });
  }
}

void HealthBarUI::Show() {
  _visible = true;
  Object().SetActive(true);
}

void HealthBarUI::Hide() {
  _visible = false;
  Object().SetActive(false);
}

void HealthBarUI::UpdateHealthBar() {
  Unit* unit = _unit.Get();
  engine::RectTransform* bar = _bar.Get();
  if (!unit || !bar) return;
  const float ratio = unit->MaxHP() > 0
                          ? static_cast<float>(unit->CurrentHP) / static_cast<float>(unit->MaxHP())
                          : 0.f;
  // Health below 0 or above the maximum still gives a scale within 0 to 1; 30 of 120 gives 0.25.
  _fillRatio = std::clamp(ratio, 0.f, 1.f);
  bar->GetTransform().SetLocalScale({_fillRatio, 1.f, 1.f});
  // Healing up to the trail or past it carries the trail along, while any other update restarts
  // the hold.
  if (_fillRatio >= _trailRatio) {
    SetTrail(_fillRatio);
  } else {
    _trailWait = kTrailHold;
  }
}

void HealthBarUI::SetTrail(float ratio) {
  _trailRatio = ratio;
  if (engine::RectTransform* trail = _trail.Get())
    trail->GetTransform().SetLocalScale({ratio, 1.f, 1.f});
}

void HealthBarUI::DestroyObject() {
  GetWorld().Destroy(Object());
}

void HealthBarUI::OnStarted() {
  _camera = engine::Camera::Main();
}

void HealthBarUI::OnFrame() {
  if (_trailRatio > _fillRatio) {
    float dt = engine::GameClock().DeltaTime();
    if (_trailWait > 0.f) {
      // Time left over after the hold goes to the drain: with 0.01 s of hold and a 0.03 s frame,
      // 0.02 s remain.
      const float waited = std::min(_trailWait, dt);
      _trailWait -= waited;
      dt -= waited;
    }
    if (dt > 0.f) {
      const float gap = _trailRatio - _fillRatio;
      // Wide gaps close faster, and the minimum speed lets the trail arrive instead of creeping
      // ever closer.
      const float step = std::max(kTrailSpeed, gap * 4.f) * dt;
      SetTrail(gap > step ? _trailRatio - step : _fillRatio);
    }
  }
  Unit* unit = _unit.Get();
  engine::Camera* camera = _camera.Get();
  if (!unit || !camera) return;
  const engine::SceneObject* point = unit->UIPoint.Get();
  const glm::vec3 world =
      point ? point->GetTransform().Position() : unit->GetTransform().Position();
  const engine::Screen& screen = engine::Runtime::Current().GetScreen();
  const glm::vec3 at = camera->WorldToScreenPoint(world, screen);
  // The object's own first element stays its first: components are never taken off an object.
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
  if (_rect) _rect->SetScreenPosition({at.x, at.y}, screen);
  // The view is turned on only after the first placement, so it does not flash elsewhere.
  if (!_enabled) {
    if (engine::SceneObject* view = _uiView.Get()) view->SetActive(true);
    _enabled = true;
  }
}
