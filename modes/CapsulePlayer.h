#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "units/IInteractable.h"

namespace engine {
class ParticleEffect;
class Text;
}  // namespace engine

/// Where the giant-mode capsule is in its cycle.
enum class CapsulePlayerState {
  None = 0,
  Activated = 1,
  WaitingTimer = 2,
  Ready = 3,
};

/// The base's capsule that makes the hero a giant until the next level begins, then reloads in
/// game time, kept across runs.
///
/// Stepping in while it is ready: the hero loses control and walks to `_interactionPlayerPoint`,
/// the camera pulls back to `_cameraPoint`; 0.3 s later the glass rises (0.4 s), smoke rises
/// inside for `_processingTime`, then the glass lowers and the hero comes out a giant (scale 3)
/// with control back, followed at the wider framing: 3.2 s of real time without control. The
/// giant mode ends when the next level begins after a win (`LevelsHandler::StartedNewLevel`,
/// the win screen's `StartedNewLevel`); then the reload of `_timeToReload` game seconds runs
/// with a countdown above the capsule.
///
/// Saved: "CapsulePlayerActivated" (1 once the capsule has ever started; the first start stores
/// a full reload as served) and "TimerCapsulePlayer" (the reload time served). The served time
/// is stored when the reload starts, every `kStoreEvery` seconds of it, on pause and when the
/// capsule is disabled, so a killed process loses at most a few seconds of reload. The giant
/// mode itself is not saved.
class CapsulePlayer : public engine::Component, public IInteractable {
 public:
  /// Saved key: 1 once the capsule has started at least once.
  static constexpr const char* kActivatedKey = "CapsulePlayerActivated";
  /// Saved key: the reload time served, in seconds.
  static constexpr const char* kTimerKey = "TimerCapsulePlayer";
  /// The hero's scale in giant mode.
  static constexpr float kGiantScale = 3.f;
  /// Real seconds from stepping in to the glass rising.
  static constexpr float kStartDelay = 0.3f;
  /// Seconds the glass takes to rise; the smoke starts once it is up.
  static constexpr float kGlassUpTime = 0.4f;
  /// Seconds the glass takes to lower.
  static constexpr float kGlassDownTime = 0.5f;
  /// Local height of the smoke when its rise starts.
  static constexpr float kSmokeFromHeight = -1.7f;
  /// Local height of the smoke at the end of its rise.
  static constexpr float kSmokeToHeight = 0.2f;
  /// Game seconds of reload between two stores of the served time while it runs.
  static constexpr float kStoreEvery = 10.f;

  /// Raised when the capsule starts, that is when its object first becomes active.
  static engine::Event<> Unlocked;
  /// Raised at the end of `Interact`, when the transformation has begun.
  static engine::Event<> Activated;
  /// Raised whenever the reload countdown starts.
  static engine::Event<> TimerStarted;
  /// Raised when the giant mode ends.
  static engine::Event<> Deactivated;

  // Scene data.
  /// Where the hero stands inside the capsule.
  engine::ObjectRef _interactionPlayerPoint;
  /// The camera rig's position for the giant mode's framing.
  engine::ObjectRef _cameraPoint;
  /// Smoke inside the capsule.
  engine::Ref<engine::ParticleEffect> _smokeFX;
  /// The glass cover, moved along its local height.
  engine::ObjectRef _capsuleGlass;
  /// Real seconds of the smoke phase.
  float _processingTime = 2.5f;
  /// Local height of the raised glass.
  float _yGlassUpPos = -0.15f;
  /// Local height of the lowered glass.
  float _yGlassDownPos = -2.05f;
  /// The countdown display, active while reloading.
  engine::ObjectRef _timerContainer;
  /// The countdown text.
  engine::Ref<engine::Text> _timeDisplay;
  /// Game seconds of one reload.
  float _timeToReload = 300.f;

  /// Where the capsule is in its cycle.
  ::CapsulePlayerState CapsulePlayerState = ::CapsulePlayerState::Ready;

  /// Reload time served so far, in seconds.
  float CurrentTime() const { return _currentTime; }
  /// `_timeToReload` minus the time served, as last displayed.
  float TimeLeft() const { return _timeLeft; }
  /// The last countdown text.
  const std::string& Time() const { return _time; }
  /// True from stepping in until the hero comes out a giant.
  bool Transforming() const { return _transforming; }

  /// Starts the transformation when the capsule is ready and `unit` is the hero.
  void Interact(Unit& unit) override;
  /// The hero left the spot: nothing changes.
  void StopInteraction(Unit& unit) override;
  /// Ends the reload at once: ready, countdown hidden. The time served is kept.
  void FinishTimer();
  /// The countdown text of `seconds` left: minutes and seconds, floored, two digits each
  /// ("05:00" for 300, "00:59" for 59.9); a negative value counts as 0. Kept in `_time`.
  const std::string& RemainingTime(float seconds);
  /// Ends the giant mode when a new level begins; nothing unless the capsule is `Activated`.
  /// A transformation still under way is called off: the hero gets control back as it was.
  void CheckCapsulePlayerMode();

  /// Listens to the start of each new level. A transformation that a deactivation cut short is
  /// completed at once, so the hero does not stay without control.
  void OnEnabled() override;
  /// Stops listening and stores the time served (once started).
  void OnDisabled() override;
  /// Reads or, on the first start ever, writes the saved keys; resumes a stored reload; raises
  /// `Unlocked`.
  void OnStarted() override;
  /// Runs the reload while `WaitingTimer`.
  void OnFrame() override;
  /// Stores the time served when the application is paused.
  void OnAppPause(bool paused) override;

 private:
  engine::Routine StartUpgradePlayerDelayed(float time);
  void UpgradeMonster();
  engine::Routine ScaleMonsterRoutine(float time);
  void PlaySmokeFX();
  void StopSmokeFX();
  void MoveGlass(float height, float duration);
  void BecomeGiant();
  void Deactivate();
  void StartTimer();
  void HideTimer();
  void UpdateTimerDisplay();
  void StoreTimer();

  float _currentTime = 0.f;
  float _timeLeft = 0.f;
  float _unstoredTime = 0.f;
  std::string _time;
  bool _transforming = false;
  bool _started = false;
  engine::RoutineHandle _transformation;
};
