#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
struct AdInfo;
}  // namespace engine
class NeedleSwing;

/// The reward dial of the win screen: a needle swings over zones that multiply the reward by 2
/// (outer) to 5 (centre). The claim button stops the needle and plays a rewarded video; when the
/// video's reward arrives, `RewardObtained` carries the multiplier of the zone the needle stopped
/// in. A failed or abandoned video sets the needle swinging again.
class SliderReward : public engine::Component {
 public:
  // Scene data.
  /// The needle's pivot; its z rotation is the needle angle.
  engine::ObjectRef _sliderParent;
  /// Swings the needle; speed 1 swings, 0 holds.
  engine::Ref<NeedleSwing> _animator;
  /// The multiplied reward, "+ n".
  engine::Ref<engine::Text> _rewardDisplay;

  /// Raised with the multiplier when the video's reward has been earned.
  engine::Event<int> RewardObtained;

  /// The current zone's factor (1 until the needle has passed a zone).
  int Multiplier() const { return _multiplier; }
  /// The needle angle last read, degrees in [0, 360).
  float RotationAngleZ() const { return _rotationAngleZ; }
  /// The needle swings.
  bool SliderMoving() const { return _sliderMoving; }

  /// The factor of the zone that angle `a` (degrees, 0 to below 360) lies in, or `previous`
  /// between the zones' ends (25 to 335 degrees).
  static int MultiplierAt(float a, int previous);

  /// Multiplier 1, the needle swinging.
  void Init();
  /// Reads the needle and sets the multiplier and the shown reward.
  void CheckSlider();
  /// The claim button: with a video ready, plays it under "ClaimX" and holds the needle where
  /// it is; reports "Button ClaimX" in every case.
  void StopSlider();

  /// The key G stops the needle as the claim button does; then the reward follows the needle
  /// while it swings.
  void OnFrame() override;
  /// Listens to the video's failed display and its closing.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;

 private:
  void GetReward();
  void OnVideoDisplayFailed(const engine::AdInfo& ad);
  void OnVideoHidden(const engine::AdInfo& ad);
  int _multiplier = 1;
  float _rotationAngleZ = 0.f;
  bool _sliderMoving = true;
  bool _isRewardObtained = false;
  int _shownReward = -1;  // the reward the text shows; -1 before the first write
};
