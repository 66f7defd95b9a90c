/*
 * Turns the game's haptic calls into calls on the haptics service, under the player's switch. The
 * named one-shots go through `OneShot`, which gives way while `_vibrationIsStarted` is set. The
 * continuous haptic is a routine that plays a tick, waits and repeats, so the flag and the
 * routine's handle have to change together: each path that ends the routine, or finds it dead,
 * clears the flag.
 */
#include "services/VibrationHandler.h"

#include "engine/Runtime.h"

VibrationHandler* VibrationHandler::Instance = nullptr;

namespace {
constexpr const char* kVibrationsKey = "Vibrations";

engine::HapticsService& Haptics() {
  return *engine::Runtime::Current().GetServices().haptics;
}
}  // namespace

void VibrationHandler::OnCreated() {
  if (!ClaimInstance(Instance, true)) return;
  _useHaptic = engine::Prefs().GetInt(kVibrationsKey, 1) != 0;
}

void VibrationHandler::OnEnabled() {
  // Deactivating the object kills its routines; without this the stale flag would silence every
  // one-shot haptic for good.
  if (_vibrationIsStarted && !GetWorld().Routines().IsRunning(_continuousHaptic)) {
    _vibrationIsStarted = false;
    _continuousHaptic = {};
  }
}

void VibrationHandler::OnDisabled() {
  StopHaptic();
}

void VibrationHandler::OnAppPause(bool paused) {
  (void)paused;
  StopHaptic();
}

void VibrationHandler::OnAppQuit() {
  StopHaptic();
}

void VibrationHandler::OnDestroyed() {
  ReleaseInstance(Instance);
}

void VibrationHandler::OneShot(engine::HapticKind kind) {
  if (_vibrationIsStarted) return;
  // Cuts off what is still playing, so the newest haptic replaces the one before.
  StopHaptic();
  if (_useHaptic) Haptics().Play(kind);
}

void VibrationHandler::SelectionHaptic(bool continuous) {
  if (!continuous) {
    OneShot(engine::HapticKind::Selection);
    return;
  }
  // Goes round `OneShot` on purpose: the continuous routine calls this with its own flag set, and
  // would be silenced by it.
  StopHaptic();
  if (_useHaptic) Haptics().Play(engine::HapticKind::Selection);
}

void VibrationHandler::SuccessHaptic() {
  OneShot(engine::HapticKind::Success);
}
void VibrationHandler::WarningHaptic() {
  OneShot(engine::HapticKind::Warning);
}
void VibrationHandler::FailureHaptic() {
  OneShot(engine::HapticKind::Failure);
}
void VibrationHandler::LightImpactHaptic() {
  OneShot(engine::HapticKind::LightImpact);
}
void VibrationHandler::MediumImpactHaptic() {
  OneShot(engine::HapticKind::MediumImpact);
}
void VibrationHandler::HeavyImpactHaptic() {
  OneShot(engine::HapticKind::HeavyImpact);
}
void VibrationHandler::RigidImpactHaptic() {
  OneShot(engine::HapticKind::RigidImpact);
}
void VibrationHandler::SoftImpactHaptic() {
  OneShot(engine::HapticKind::SoftImpact);
}

void VibrationHandler::StopHaptic() {
  Haptics().StopAll();
}

void VibrationHandler::ContinuousLightHaptic(bool value) {
  StopHaptic();
  // A second start ends the earlier routine first, so two trains of ticks never run together.
  if (_continuousHaptic) {
    StopRoutine(_continuousHaptic);
    _vibrationIsStarted = false;
  }
  if (!value) return;
  // Set before the routine starts: the routine may end inside `StartRoutine` and clear the flag,
  // and setting it afterwards would undo that.
  _vibrationIsStarted = true;
  _continuousHaptic = StartRoutine(ContinuousRoutine());
  // No handle: the routine ended at once (vibration off) or could not start (object inactive);
  // either way nothing runs, and a flag left set would block every one-shot haptic.
  if (!_continuousHaptic) _vibrationIsStarted = false;
}

engine::Routine VibrationHandler::ContinuousRoutine() {
  for (;;) {
    // Checked before each tick, so a train already running ends at its next wake, about 0.12 s
    // after the switch at the latest.
    if (!_useHaptic) {
      StopHaptic();
      _vibrationIsStarted = false;
      _continuousHaptic = {};
      co_return;
    }
    SelectionHaptic(true);
    co_await engine::WaitRealSeconds{ContinuousInterval};
  }
}

void VibrationHandler::SwitchVibration() {
  engine::PrefsStore& prefs = engine::Prefs();
  _useHaptic = !_useHaptic;
  prefs.SetInt(kVibrationsKey, _useHaptic ? 1 : 0);
  prefs.Save();
}
