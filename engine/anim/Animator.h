#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// The animation state of a model, as game code drives it and the renderer reads it. There is
/// no controller asset: parameters (triggers, booleans, floats) come into being when first set,
/// and each trigger plays the state of the same name.
///
/// - Names and ids: every parameter and state name has a small id from `ParameterId`, the same
///   for the same name for the whole program; the calls taking an id are the cheap ones for
///   per-frame use. Id 0 (the empty name) names nothing and is ignored.
/// - Triggers: `SetTrigger` marks a trigger set until the animator's next frame, which consumes
///   every set trigger in the order set (so the last one set wins) and plays the state of its
///   name from the start. `TriggersFired` lists, oldest first, the last `kFiredCapacity`
///   triggers set since `ClearTriggersFired`, for tests and the renderer; `ResetTrigger`
///   unsets a trigger but leaves that list alone.
/// - Footsteps: while the boolean named by `WalkingBool` (default "moving") is true, a walking
///   cycle of `stepPeriod` seconds runs and raises the animation event "RightStep" at a quarter
///   and "LeftStep" at three quarters of each cycle. The cycle starts again from 0 whenever the
///   boolean turns false.
/// - Events are delivered by calling `AnimatorEventReceiver::OnAnimationEvent` on every active
///   and enabled component of this object that implements it, in component order, during the
///   animator's frame (the `OnFrame` phase). The animator does not subscribe anything, so there
///   is nothing to unsubscribe.
/// - Time: game time times `speed`. A disabled animator neither plays nor raises events.
///
/// Parameters are kept in a small table that grows only when a new name is first used, so
/// steady play does not allocate.
class Animator : public Component {
 public:
  /// The event raised at the first footfall of a walking cycle.
  static constexpr std::string_view kRightStep = "RightStep";
  /// The event raised at the second footfall of a walking cycle.
  static constexpr std::string_view kLeftStep = "LeftStep";
  /// How many set triggers `TriggersFired` keeps.
  static constexpr size_t kFiredCapacity = 32;

  /// The id of a parameter or state name (0 for the empty name).
  static int ParameterId(std::string_view name);
  /// The name of an id ("" for 0 or an unknown id). The text stays valid for the whole program.
  static std::string_view ParameterName(int id);

  /// Seconds of one walking cycle (two footfalls); 0 or less raises no footfalls.
  float stepPeriod = 0.6f;
  /// Seconds of one loop of any state, for `NormalizedTime`.
  float stateLength = 1.f;
  /// Playback speed: 1 is normal, 0 freezes time in the state and the walking cycle.
  float speed = 1.f;

  /// An animator with no parameters set, playing no state.
  Animator();

  /// Sets a trigger by name.
  void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
  /// Sets a trigger by id.
  void SetTrigger(int id);
  /// Unsets a trigger by name.
  void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
  /// Unsets a trigger by id.
  void ResetTrigger(int id);
  /// True while a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(ParameterId(name)); }
  /// True while a trigger is set and not yet consumed.
  bool IsTriggerSet(int id) const;
  /// Triggers set since the list was last cleared, oldest first (at most `kFiredCapacity`).
  const std::vector<std::string_view>& TriggersFired() const { return _fired; }
  /// Empties `TriggersFired`.
  void ClearTriggersFired() { _fired.clear(); }

  /// Sets a boolean by name.
  void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
  /// Sets a boolean by id.
  void SetBool(int id, bool value);
  /// A boolean by name; false when never set.
  bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
  /// A boolean by id; false when never set.
  bool GetBool(int id) const;
  /// Sets a float by name.
  void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
  /// Sets a float by id.
  void SetFloat(int id, float value);
  /// A float by name; 0 when never set.
  float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
  /// A float by id; 0 when never set.
  float GetFloat(int id) const;

  /// Plays a state from its start at once.
  void Play(std::string_view state);
  /// The state playing ("" before any).
  std::string_view CurrentState() const { return ParameterName(_state); }
  /// Loops played in the current state: time in it divided by `stateLength` (0 when that is
  /// not positive); the fraction is the position in the loop.
  float NormalizedTime() const;

  /// Names the boolean that drives the walking cycle (default "moving").
  void SetWalkingBool(std::string_view name) {
    _walkingBool = ParameterId(name);
    _walking = GetBool(_walkingBool);
  }
  /// The boolean that drives the walking cycle.
  std::string_view WalkingBool() const { return ParameterName(_walkingBool); }
  /// True while the boolean named by `WalkingBool` is set (no look-up by name).
  bool Walking() const { return _walking; }
  /// Position in the walking cycle, 0 to 1 (0 while not walking), for posing the legs.
  float WalkCycle() const { return _cycle; }

  /// Sends an animation event to the object's receivers, as the animation would.
  void SendAnimationEvent(std::string_view name);

  /// Consumes set triggers, advances the state time and the walking cycle.
  void OnFrame() override;

 private:
  struct Parameter {
    int id;
    bool trigger;
    bool flag;
    float value;
  };

  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  Parameter* FindOrAdd(int id);
  void AdvanceCycle(float cycles);

  std::vector<Parameter> _parameters;
  std::vector<int> _pending;
  std::vector<std::string_view> _fired;
  int _state = 0;
  float _stateTime = 0.f;
  int _walkingBool = 0;
  // `GetBool(_walkingBool)`, kept by `SetBool`: the frame reads it without the parameters.
  bool _walking = false;
  float _cycle = 0.f;
};

}  // namespace engine
