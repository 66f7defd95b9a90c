#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/services/Haptics.h"

/// The game's one way to the device's haptic feedback. Plays one-shot haptics by kind unless the
/// player switched vibration off ("Vibrations" in the store), and runs a continuous train of
/// selection ticks. Its object survives scene loads. Reached through `Instance`.
class VibrationHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static VibrationHandler* Instance;

  /// Seconds of real time between two ticks of the continuous light haptic.
  static constexpr float ContinuousInterval = 0.12f;

  /// True while vibration is on.
  bool UseHaptic() const { return _useHaptic; }
  /// The running continuous routine, or an empty handle.
  engine::RoutineHandle ContinuousHaptic() const { return _continuousHaptic; }
  /// True while the continuous light haptic runs; one-shot haptics are ignored meanwhile.
  bool VibrationIsStarted() const { return _vibrationIsStarted; }

  /// A selection tick. With `continuous` it is played even while the continuous light haptic
  /// runs (that routine uses it); otherwise it is a one-shot like the others.
  void SelectionHaptic(bool continuous = false);
  /// A success notification.
  void SuccessHaptic();
  /// A warning notification.
  void WarningHaptic();
  /// A failure notification.
  void FailureHaptic();
  /// A light impact: the hero's attack step.
  void LightImpactHaptic();
  /// A medium impact: a spot paid off, the hero's blow landing, a cannon shot or explosion.
  void MediumImpactHaptic();
  /// A heavy impact: the hero's death.
  void HeavyImpactHaptic();
  /// A rigid impact.
  void RigidImpactHaptic();
  /// A soft impact.
  void SoftImpactHaptic();

  /// Starts (true) or stops (false) the continuous light haptic: a selection tick at once, then
  /// one every `ContinuousInterval` seconds of real time, until stopped or vibration is off.
  void ContinuousLightHaptic(bool value);
  /// Stops every haptic the library is playing.
  void StopHaptic();
  /// Turns vibration off if it is on and on if it is off; stores and saves the choice.
  void SwitchVibration();

  /// Becomes `Instance` and keeps its object across scene loads (a second handler destroys its
  /// own object instead), then reads the saved switch.
  void OnCreated() override;
  /// Forgets a continuous haptic whose routine died while the object was inactive.
  void OnEnabled() override;
  /// Stops all haptics.
  void OnDisabled() override;
  /// Stops all haptics, when pausing and when resuming.
  void OnAppPause(bool paused) override;
  /// Stops all haptics.
  void OnAppQuit() override;
  /// Clears `Instance` if it is this handler.
  void OnDestroyed() override;

 private:
  void OneShot(engine::HapticKind kind);
  engine::Routine ContinuousRoutine();

  bool _useHaptic = true;
  bool _vibrationIsStarted = false;
  engine::RoutineHandle _continuousHaptic;
};
