#include "combat/WavesEffect.h"

#include "core/GameData.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "units/Unit.h"

namespace {

void PlayOn(engine::ParticleEffect* fx) {
  if (!fx) return;
  fx->Object().SetActive(true);
  fx->Play();
}

void Deactivate(engine::ParticleEffect* fx) {
  if (fx) fx->Object().SetActive(false);
}

}  // namespace

void WavesEffect::OnFrame() {
  if (_target) UpdateEndPos();
}

void WavesEffect::UpdateEndPos() {
  engine::SceneObject* tornado = _targetFxTransform.Get();
  const ::Unit* victim = _target.Get();
  if (!tornado || !victim) return;
  engine::Transform& placed = tornado->GetTransform();
  const engine::Transform& at = victim->GetTransform();
  if (_tornadoPlaced.Unchanged(at, placed)) return;
  placed.SetPosition(at.Position());
  _tornadoPlaced.Note(at, placed);
}

void WavesEffect::Show(::Unit& target) {
  // The burst runs its course: later hits do not prolong it.
  if (_enabled) return;
  _target = &target;
  _enabled = true;
  UpdateEndPos();
  Object().SetActive(true);
  PlayOn(_playerFx.Get());
  // Tornadoes are heavy on the screen: only a few play at once over all monsters.
  GameData* data = GameData::Instance;
  if (data && data->WaveTornadoFXPlaying < kMaxTornadoes) {
    _playTornado = true;
    ++data->WaveTornadoFXPlaying;
    PlayOn(_targetFx.Get());
  }
  StopRoutine(HideRoutine);
  HideRoutine = StartRoutine(HideDelayed());
}

engine::Routine WavesEffect::HideDelayed() {
  co_await engine::WaitRealSeconds{kShowSeconds};
  HideRoutine = {};
  Hide();
}

void WavesEffect::Hide() {
  if (!_enabled) return;
  _target.Reset();
  _enabled = false;
  Deactivate(_playerFx.Get());
  if (_playTornado) {
    _playTornado = false;
    if (GameData* data = GameData::Instance; data && data->WaveTornadoFXPlaying > 0)
      --data->WaveTornadoFXPlaying;
  }
  Deactivate(_targetFx.Get());
  Object().SetActive(false);
}

void WavesEffect::OnDestroyed() {
  // A monster destroyed mid-burst gives its tornado slot back; the objects go anyway.
  _enabled = false;
  _target.Reset();
  if (!_playTornado) return;
  _playTornado = false;
  if (GameData* data = GameData::Instance; data && data->WaveTornadoFXPlaying > 0)
    --data->WaveTornadoFXPlaying;
}
