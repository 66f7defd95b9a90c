/*
 * Drives a cannon turn and its reload as one state machine on `CannonState`. `Interact` takes
 * `Ready` to `WaitingFirstInput`; in `OnFrame` a press leads to `Aiming` and the release to
 * `Shooting`. `WaitShooting` then reopens the aim or calls `StopInteraction`, which leaves
 * `WaitingTimer` until `OnFrame` has counted the reload back to `Ready`. `_currentTime` counts
 * upwards to `_timeToReload` and is the value stored; the time left is derived from it for
 * display.
 */
#include "modes/Cannon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "combat/AreaCollider.h"
#include "combat/EnemiesHandler.h"
#include "combat/FightHandler.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "modes/Ball.h"
#include "modes/CameraMover.h"
#include "modes/CannonBallCountUI.h"
#include "modes/CountdownText.h"
#include "modes/VelocityCalculator.h"
#include "services/Analytics.h"
#include "services/VibrationHandler.h"
#include "units/Player.h"

// Static and without arguments, so a listener needs no cannon at hand but is not told which one
// raised the event.
engine::Event<> Cannon::Unlocked;
engine::Event<> Cannon::Activated;
engine::Event<> Cannon::TimerStarted;
engine::Event<> Cannon::FinishedInteraction;

namespace {

constexpr const char* kOnceEnabledKey = "CannonOnceEnabled";
constexpr const char* kTimerKey = "TimerCannon";
// One pixel of drag moves the marker this many world units times the sensitivity.
constexpr float kPixelsToUnits = 0.025f;
// Real seconds after a shot before the next aim, and before the last shot's marker goes.
constexpr float kShotPause = 1.5f;
constexpr float kShotMarkerHold = 0.5f;

// A reference that yields no object is skipped, so callers can switch optional scene parts without
// checking them first.
void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void Send(const char* name) {
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel(name);
}

// Null without a hub or a hero; callers test the result at each use.
Player* Hero() {
  return GameData::Instance ? GameData::Instance->Player.Get() : nullptr;
}

CameraMover* Rig() {
  return GameData::Instance ? GameData::Instance->CameraMover.Get() : nullptr;
}

bool Fighting() {
  return FightHandler::Instance && FightHandler::Instance->Fighting();
}

}  // namespace

void Cannon::OnStarted() {
  engine::PrefsStore& prefs = engine::Prefs();
  // On the first start ever the state keeps its default, `Ready`, and no countdown begins.
  if (prefs.GetInt(kOnceEnabledKey, 0) != 1) {
    prefs.SetInt(kOnceEnabledKey, 1);
    prefs.Save();
  } else {
    float stored = prefs.GetFloat(kTimerKey, 0.f);
    // The game stores only served times from 0 up. A negative one would lengthen the reload
    // beyond its own length (far enough below 0 the frames' steps no longer move it, and the
    // cannon never reloads); an unreadable one cannot be compared. The nearest sound value
    // stands in, as for the giant capsule's reload.
    if (std::isnan(stored) || stored < 0.f) {
      // An unreadable time counts as a full reload, so the cannon starts ready; a negative one
      // counts as 0, so the whole reload runs.
      const float fixed = std::isnan(stored) ? _timeToReload : 0.f;
      engine::Log::Warning("[Cannon]: " + std::string(kTimerKey) + " holds " +
                           std::to_string(stored) + "; " + std::to_string(fixed) + " is used");
      stored = fixed;
    }
    _currentTime = stored;
    // With 120 of 300 s served, the countdown resumes at 180 s, "03:00". A stored 300 or more
    // skips this and leaves the cannon ready.
    if (_currentTime < _timeToReload) {
      CannonState = ::CannonState::WaitingTimer;
      _shotsCount = 0;
      StartTimer();
    }
  }
  if (GameData::Instance) _joystick = GameData::Instance->Joystick;
  Unlocked.Raise();
  // `Interact` puts the marker back here before each turn; of this position only the height
  // survives, as x and z are then set from the muzzle.
  if (engine::SceneObject* marker = _targetPoint.Get())
    _startTargetPos = marker->GetTransform().Position();
}

void Cannon::OnEnabled() {
  EnemiesHandler::AllEnemiesKilled.Subscribe<&Cannon::OnAllEnemiesKilled>(this);
}

void Cannon::OnDisabled() {
  EnemiesHandler::AllEnemiesKilled.Unsubscribe<&Cannon::OnAllEnemiesKilled>(this);
  SaveTimer();
}

void Cannon::OnAppPause(bool paused) {
  if (paused) SaveTimer();
}

// Stores the time served, not the time left, and saves at once, since the application may not run
// again after a pause.
void Cannon::SaveTimer() {
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetFloat(kTimerKey, _currentTime);
  prefs.Save();
}

void Cannon::Interact(Unit& unit) {
  if (IsActivated || CannonState != ::CannonState::Ready || unit.UnitType != ::UnitType::Player)
    return;
  _shotsCount = 0;
  IsActivated = true;
  CannonState = ::CannonState::WaitingFirstInput;
  if (Player* hero = Hero()) {
    hero->Active = false;
    if (engine::SceneObject* stand = _interactionPlayerPoint.Get())
      hero->MoveTo(stand->GetTransform().Position());
  }
  if (CameraMover* rig = Rig()) {
    if (engine::SceneObject* point = _cameraPoint.Get())
      rig->EnableCannonMode(point->GetTransform());
  }
  engine::SceneObject* marker = _targetPoint.Get();
  if (marker) marker->GetTransform().SetPosition(_startTargetPos);
  _lastMousePosition = engine::Runtime::Current().GetInput().PointerPosition();
  SetActive(_logicContainer, true);
  SetActive(_targetPoint, true);
  ShowProgressDisplays(false);
  if (CannonBallCountUI* counter = _ballCountUI.Get()) counter->Show(_shotsCountMax);
  SetActive(_spotDisplay, false);
  if (marker) {
    const engine::SceneObject* muzzle = _shootingPoint.Get();
    const glm::vec3 from = muzzle ? muzzle->GetTransform().Position() : GetTransform().Position();
    const glm::vec3 now = marker->GetTransform().Position();
    // The marker starts `_minDistance` ahead along z, measured from the muzzle's height as the
    // game has always placed it.
    marker->GetTransform().SetPosition({from.x, now.y, from.y + _minDistance});
  }
  Send("Cannon Start using");
  if (Player* hero = Hero()) hero->HideInventory();
  Activated.Raise();
}

void Cannon::StopInteraction(Unit&) {}

void Cannon::StopInteraction() {
  if (!IsActivated) return;
  // The wave may die during the pause after a shot. Left running, `WaitShooting` would switch the
  // aiming parts back on after the turn had ended.
  StopRoutine(_shootingRoutine);
  // Cleared so that a second call returns at the top: a wave that dies after the last shot's turn
  // has ended does not restart the reload.
  IsActivated = false;
  _shotsCount = 0;
  CannonState = ::CannonState::WaitingTimer;
  // Zeroed before `StartTimer`, which writes the countdown text from it: 300 s left reads "05:00".
  _currentTime = 0.f;
  StartTimer();
  if (Player* hero = Hero()) hero->Active = true;
  SetActive(_logicContainer, false);
  SetActive(_targetPoint, false);
  SetActive(_targetShotDisplay, false);
  if (GameData::Instance) {
    if (engine::FloatingJoystick* stick = GameData::Instance->Joystick.Get())
      stick->SetEnabled(false);
  }
  if (CameraMover* rig = Rig()) rig->DisableCannonMode();
  if (engine::SceneObject* model = _cannonModel.Get())
    model->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (CannonBallCountUI* counter = _ballCountUI.Get()) counter->Hide();
  SetActive(_spotDisplay, true);
  ShowProgressDisplays(true);
  if (Player* hero = Hero()) hero->ShowInventory();
  FinishedInteraction.Raise();
}

// Hides or shows one of two displays, chosen by whether a fight runs at the moment of the call; an
// unset callback is skipped.
void Cannon::ShowProgressDisplays(bool shown) {
  const auto& display =
      Fighting() ? AreaCollider::SkullCounterShown : AreaCollider::LevelsProgressBarShown;
  if (display) display(shown);
}

void Cannon::FinishTimer() {
  CannonState = ::CannonState::Ready;
  HideTimer();
}

void Cannon::OnFrame() {
  if (CannonState == ::CannonState::WaitingTimer) {
    // Tested before the step is added, so the cannon turns ready one frame after the time is
    // reached. Going from 299.99 to 300.01 leaves -0.01 s, shown as "00:00" for that last frame.
    if (_currentTime >= _timeToReload) {
      CannonState = ::CannonState::Ready;
      HideTimer();
    } else {
      _currentTime += engine::GameClock().DeltaTime();
      RefreshTimer();
    }
  }
  if (!IsActivated) return;
  const engine::Input& input = engine::Runtime::Current().GetInput();
  const engine::FloatingJoystick* stick = _joystick.Get();
  if (CannonState == ::CannonState::WaitingFirstInput) {
    // A press that lands on a screen button is the button's: it neither aims nor fires.
    if (!input.PointerDown() || (stick && !stick->Dragging())) return;
    // Drags are measured from the press, so the marker does not jump by the distance between the
    // last touch and this one. The code falls through to the aiming part in the same frame.
    _lastMousePosition = input.PointerPosition();
    CannonState = ::CannonState::Aiming;
  }
  if (CannonState != ::CannonState::Aiming) return;
  // While the stick is centred the last pointer position stays as it was, so the next drag
  // includes the movement skipped here.
  if (stick && (stick->Horizontal() != 0.f || stick->Vertical() != 0.f))
    Drag(input.PointerPosition());
  if (input.PointerUp()) {
    CannonState = ::CannonState::Shooting;
    Shoot();
    // A shot within 0.5 s of the aim reopening finds the previous routine still waiting to hide
    // the shot marker; it would hide the new shot's marker too early.
    StopRoutine(_shootingRoutine);
    _shootingRoutine = StartRoutine(WaitShooting());
  }
}

// Moves the marker by the pointer's travel since the last call. At sensitivity 0.5 a pixel is
// 0.0125 units, so 80 pixels move it by 1.
void Cannon::Drag(glm::vec2 pointer) {
  const glm::vec2 delta = pointer - _lastMousePosition;
  _currentMousePosition = _lastMousePosition = pointer;
  const float scale = _inputSensitivity * kPixelsToUnits;
  _offset3D = {delta.x * scale, 0.f, delta.y * scale};
  engine::SceneObject* marker = _targetPoint.Get();
  if (!marker) return;
  _newTargetPos = marker->GetTransform().Position() + _offset3D;
  // Travel beyond a limit is dropped, not saved up: from x 6, 80 pixels right stop at 6.5, and
  // dragging back moves the marker at once.
  _newTargetPos.x = std::clamp(_newTargetPos.x, kMarkerMinX, kMarkerMaxX);
  _newTargetPos.z = std::clamp(_newTargetPos.z, kMarkerMinZ, kMarkerMaxZ);
  marker->GetTransform().SetPosition(_newTargetPos);
  if (engine::SceneObject* model = _cannonModel.Get()) model->GetTransform().LookAt(_newTargetPos);
}

// Fires one ball at the marker and closes the aim. The state is already `Shooting`, so `OnFrame`
// ignores input until `WaitShooting` reopens it.
void Cannon::Shoot() {
  engine::SceneObject* marker = _targetPoint.Get();
  const glm::vec3 aimed = marker ? marker->GetTransform().Position() : glm::vec3(0.f);
  SetActive(_targetPoint, false);
  if (engine::SceneObject* shot = _targetShotDisplay.Get()) {
    shot->GetTransform().SetPosition(aimed);
    shot->SetActive(true);
  }
  // The velocity for the marker where it is now, even if the calculator ran before this
  // frame's drag.
  glm::vec3 velocity(0.f);
  if (VelocityCalculator* calc = _velocityCalculator.Get()) {
    if (calc->IsActiveAndEnabled()) calc->StoreNewVelocity();
    velocity = calc->TargetVelocity;
  }
  // Switched off only after the velocity is taken: the calculator lives in this container and
  // would fail the active check above.
  SetActive(_logicContainer, false);
  ++_shotsCount;
  const engine::SceneObject* muzzle = _shootingPoint.Get();
  const glm::vec3 from = muzzle ? muzzle->GetTransform().Position() : GetTransform().Position();
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
    // A marker on the launch line itself has no arc; the ball drops instead of leaving the
    // world with an endless speed.
    engine::Log::Warning("[Cannon]: no arc reaches the marker; the ball drops");
    velocity = glm::vec3(0.f);
  }
  if (_ballPrefab.Valid()) {
    engine::SceneObject& ball =
        GetWorld().Instantiate(_ballPrefab, from, glm::quat(1.f, 0.f, 0.f, 0.f), nullptr);
    // The body is made dynamic before it gets its velocity, so that gravity can bend the path into
    // an arc.
    if (Ball* b = ball.GetComponent<Ball>()) {
      if (engine::RigidBody* body = b->Rigidbody()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity(velocity);
      }
    }
  }
  if (CannonBallCountUI* counter = _ballCountUI.Get())
    counter->UpdateUI(_shotsCountMax - _shotsCount);
  if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->MediumImpactHaptic();
  Send("Cannon shoot");
}

// Runs after each shot. After shots 1 and 2 it waits for a new press, and the old shot's marker
// goes 2 s after the shot in all; after shot 3 it ends the turn.
engine::Routine Cannon::WaitShooting() {
  co_await engine::WaitRealSeconds{kShotPause};
  if (_shotsCount < kShotsPerTurn) {
    CannonState = ::CannonState::WaitingFirstInput;
    SetActive(_logicContainer, true);
    SetActive(_targetPoint, true);
    co_await engine::WaitRealSeconds{kShotMarkerHold};
    SetActive(_targetShotDisplay, false);
  } else {
    StopInteraction();
  }
}

// The text is written before the display appears, so an old countdown is not seen.
void Cannon::StartTimer() {
  RefreshTimer();
  SetActive(_timerContainer, true);
  TimerStarted.Raise();
}

void Cannon::HideTimer() {
  SetActive(_timerContainer, false);
}

void Cannon::RefreshTimer() {
  _timeLeft = _timeToReload - _currentTime;
  const std::string& text = RemainingTime(_timeLeft);
  if (engine::Text* display = _timeDisplay.Get()) display->text = text;
}

// The returned reference is to `_time`, which the next call overwrites, including the one made on
// each reloading frame; copy it to keep it.
const std::string& Cannon::RemainingTime(float seconds) {
  WriteCountdownText(seconds, _time);
  return _time;
}
