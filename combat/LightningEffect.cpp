/*
 * Shows a lightning bolt on a unit for a limited time. `Show` stores the victim, switches on bolt
 * and particles and starts the timer that leads to `Hide`; in between, each frame moves the bolt's
 * end along with the victim.
 */
#include "combat/LightningEffect.h"

#include "engine/fx/LightningLine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "units/Unit.h"

namespace {

/// The bolt strikes the victim's chest, not its feet.
constexpr float kEndHeight = 0.5f;

}  // namespace

void LightningEffect::OnFrame() {
  if (_target) UpdateEndPos();
}

void LightningEffect::UpdateEndPos() {
  engine::SceneObject* end = _endPos.Get();
  const ::Unit* victim = _target.Get();
  if (!end || !victim) return;
  engine::Transform& placed = end->GetTransform();
  const engine::Transform& at = victim->GetTransform();
  // Skips the write while neither the victim nor the bolt's end has changed since the last
  // placement.
  if (_endPlaced.Unchanged(at, placed)) return;
  placed.SetPosition(at.Position() + glm::vec3(0.f, kEndHeight, 0.f));
  _endPlaced.Note(at, placed);
}

void LightningEffect::Show(::Unit& target) {
  _target = &target;
  _enabled = true;
  // Placed before activation, so the bolt does not appear at the previous victim's position.
  UpdateEndPos();
  Object().SetActive(true);
  if (engine::LightningLine* bolt = _lightningScript.Get()) bolt->SetEnabled(true);
  if (engine::ParticleEffect* fx = _lightningFX.Get()) {
    fx->Object().SetActive(true);
    fx->Play();
  }
  // A repeated `Show` restarts the full time; the old timer would hide the new bolt early.
  StopRoutine(HideRoutine);
  HideRoutine = StartRoutine(HideDelayed());
}

engine::Routine LightningEffect::HideDelayed() {
  co_await engine::WaitRealSeconds{kShowSeconds};
  HideRoutine = {};
  Hide();
}

void LightningEffect::Hide() {
  _target.Reset();
  _enabled = false;
  if (engine::LightningLine* bolt = _lightningScript.Get()) bolt->SetEnabled(false);
  if (engine::ParticleEffect* fx = _lightningFX.Get()) fx->Object().SetActive(false);
  Object().SetActive(false);
}
