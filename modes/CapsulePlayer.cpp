#include "modes/CapsulePlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/CapsuleSmoke.h"
#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "modes/CameraMover.h"
#include "modes/CountdownText.h"
#include "services/Analytics.h"
#include "units/Player.h"

engine::Event<> CapsulePlayer::Unlocked;
engine::Event<> CapsulePlayer::Activated;
engine::Event<> CapsulePlayer::TimerStarted;
engine::Event<> CapsulePlayer::Deactivated;

namespace {

Player* Hero() {
  const GameData* hub = GameData::Instance;
  return hub ? hub->Player.Get() : nullptr;
}

CameraMover* Camera() {
  const GameData* hub = GameData::Instance;
  return hub ? hub->CameraMover.Get() : nullptr;
}

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void CapsulePlayer::OnEnabled() {
  LevelsHandler::StartedNewLevel.Subscribe<&CapsulePlayer::CheckCapsulePlayerMode>(this);
  // A deactivation during the transformation stopped its routines; left so, the hero would wait
  // in the capsule without control for good. It comes out a giant now.
  if (_transforming) {
    MoveGlass(_yGlassDownPos, 0.f);
    StopSmokeFX();
    BecomeGiant();
  }
}

void CapsulePlayer::OnDisabled() {
  LevelsHandler::StartedNewLevel.Unsubscribe<&CapsulePlayer::CheckCapsulePlayerMode>(this);
  // Before the start nothing was read yet: storing would overwrite the saved time with 0.
  if (_started) StoreTimer();
}

void CapsulePlayer::OnAppPause(bool paused) {
  if (paused && _started) StoreTimer();
}

void CapsulePlayer::OnStarted() {
  engine::PrefsStore& prefs = engine::Prefs();
  if (prefs.GetInt(kActivatedKey, 0) != 1) {
    // A capsule that has never been used is ready, now and at every later start until its use.
    _currentTime = _timeToReload;
    prefs.SetInt(kActivatedKey, 1);
    prefs.Save();
    StoreTimer();
  } else {
    float stored = prefs.GetFloat(kTimerKey, 0.f);
    // The game stores only served times from 0 up; anything else was not written by it. A
    // negative time would lengthen the reload beyond its own length, an unreadable one never
    // ends it: the nearest sound value stands in.
    if (std::isnan(stored) || stored < 0.f) {
      const float fixed = std::isnan(stored) ? _timeToReload : 0.f;
      engine::Log::Warning("[CapsulePlayer]: " + std::string(kTimerKey) + " holds " +
                           std::to_string(stored) + "; " + std::to_string(fixed) + " is used");
      stored = fixed;
    }
    _currentTime = stored;
    if (_currentTime < _timeToReload) {
      CapsulePlayerState = ::CapsulePlayerState::WaitingTimer;
      StartTimer();
    }
  }
  _started = true;
  Unlocked.Raise();
}

void CapsulePlayer::OnFrame() {
  if (CapsulePlayerState != ::CapsulePlayerState::WaitingTimer) return;
  if (_currentTime >= _timeToReload) {
    CapsulePlayerState = ::CapsulePlayerState::Ready;
    HideTimer();
    StoreTimer();
    return;
  }
  const float dt = engine::GameClock().DeltaTime();
  _currentTime += dt;
  _unstoredTime += dt;
  if (_unstoredTime >= kStoreEvery) StoreTimer();
  UpdateTimerDisplay();
}

void CapsulePlayer::Interact(Unit& unit) {
  if (CapsulePlayerState != ::CapsulePlayerState::Ready || unit.UnitType != ::UnitType::Player)
    return;
  Player* hero = Hero();
  if (hero) {
    hero->Active = false;
    const engine::SceneObject* point = _interactionPlayerPoint.Get();
    hero->MoveTo(point ? point->GetTransform().Position() : GetTransform().Position());
  }
  if (CameraMover* camera = Camera()) {
    if (engine::SceneObject* point = _cameraPoint.Get())
      camera->EnableCapsulePlayerMode(point->GetTransform());
  }
  CapsulePlayerState = ::CapsulePlayerState::Activated;
  _transforming = true;
  _transformation = StartRoutine(StartUpgradePlayerDelayed(kStartDelay));
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendEventOnLevel("Capsule Start using");
  Activated.Raise();
}

void CapsulePlayer::StopInteraction(Unit&) {}

engine::Routine CapsulePlayer::StartUpgradePlayerDelayed(float time) {
  co_await engine::WaitRealSeconds{time};
  UpgradeMonster();
}

void CapsulePlayer::UpgradeMonster() {
  MoveGlass(_yGlassUpPos, kGlassUpTime);
  _transformation = StartRoutine(ScaleMonsterRoutine(kGlassUpTime));
}

engine::Routine CapsulePlayer::ScaleMonsterRoutine(float time) {
  co_await engine::WaitRealSeconds{time};
  PlaySmokeFX();
  co_await engine::WaitRealSeconds{_processingTime};
  MoveGlass(_yGlassDownPos, kGlassDownTime);
  StopSmokeFX();
  BecomeGiant();
}

void CapsulePlayer::BecomeGiant() {
  _transforming = false;
  _transformation = {};
  if (Player* hero = Hero()) {
    hero->SwitchGodzillaMode(true, kGiantScale);
    hero->Active = true;
  }
  if (CameraMover* camera = Camera()) {
    // The hero is followed from now on at the wider framing the camera pulled back to.
    camera->CalculateCurrentCameraOffset();
    camera->SetCameraFollowingPlayer(true);
  }
}

void CapsulePlayer::PlaySmokeFX() {
  engine::ParticleEffect* smoke = _smokeFX.Get();
  if (!smoke) return;
  PlayRisingSmoke(*smoke, kSmokeFromHeight, kSmokeToHeight, _processingTime);
}

void CapsulePlayer::StopSmokeFX() {
  engine::ParticleEffect* smoke = _smokeFX.Get();
  if (!smoke) return;
  smoke->Stop();
  engine::KillTweens(&smoke->Object());
  smoke->Object().SetActive(false);
}

void CapsulePlayer::MoveGlass(float height, float duration) {
  engine::SceneObject* glass = _capsuleGlass.Get();
  if (!glass) return;
  engine::KillTweens(glass);
  engine::Transform& t = glass->GetTransform();
  if (duration <= 0.f) {
    glm::vec3 local = t.LocalPosition();
    local.y = height;
    t.SetLocalPosition(local);
    return;
  }
  engine::DoLocalMoveY(t, height, duration).SetEase(engine::Ease::Linear);
}

void CapsulePlayer::CheckCapsulePlayerMode() {
  if (CapsulePlayerState != ::CapsulePlayerState::Activated) return;
  const bool interrupted = _transforming;
  if (interrupted) {
    // The level ended while the hero was still in the capsule: it comes out as it went in,
    // rather than turning giant for the whole of the next level while the capsule reloads.
    StopRoutine(_transformation);
    _transforming = false;
    MoveGlass(_yGlassDownPos, kGlassDownTime);
    StopSmokeFX();
  }
  Deactivate();
  if (Player* hero = Hero()) {
    hero->SwitchGodzillaMode(false, 1.f);
    if (interrupted) hero->Active = true;
  }
  _currentTime = 0.f;
  StartTimer();
}

void CapsulePlayer::Deactivate() {
  CapsulePlayerState = ::CapsulePlayerState::WaitingTimer;
  if (CameraMover* camera = Camera()) camera->DisableCapsulePlayerMode();
  Deactivated.Raise();
}

void CapsulePlayer::StartTimer() {
  // The reload's start is stored at once: a process killed now must not find the capsule ready.
  StoreTimer();
  UpdateTimerDisplay();
  SetActive(_timerContainer, true);
  TimerStarted.Raise();
}

void CapsulePlayer::FinishTimer() {
  CapsulePlayerState = ::CapsulePlayerState::Ready;
  HideTimer();
}

void CapsulePlayer::HideTimer() {
  SetActive(_timerContainer, false);
}

void CapsulePlayer::UpdateTimerDisplay() {
  _timeLeft = _timeToReload - _currentTime;
  const std::string& text = RemainingTime(_timeLeft);
  if (engine::Text* display = _timeDisplay.Get()) display->text = text;
}

const std::string& CapsulePlayer::RemainingTime(float seconds) {
  WriteCountdownText(seconds, _time);
  return _time;
}

void CapsulePlayer::StoreTimer() {
  _unstoredTime = 0.f;
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetFloat(kTimerKey, _currentTime);
  prefs.Save();
}
