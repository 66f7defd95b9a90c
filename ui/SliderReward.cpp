/*
 * Turns the angle of a swinging needle into a reward multiplier and pays it out through a rewarded
 * video. While _sliderMoving is set, OnFrame runs CheckSlider, which reads the angle, picks the
 * factor and writes the text. StopSlider clears the flag, and GetReward then raises the held
 * factor to listeners. A failed display, or a video closed without a reward, goes back through
 * Init.
 */
#include "ui/SliderReward.h"

#include <cmath>
#include <string>

#include "combat/EnemiesHandler.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/NeedleSwing.h"

namespace {

int WaveSize() {
  return EnemiesHandler::Instance ? EnemiesHandler::Instance->EnemiesCount : 0;
}

}  // namespace

int SliderReward::MultiplierAt(float a, int previous) {
  // The inner bounds are compared in double precision, the outer ones in single precision, so
  // that a needle resting exactly on a bound falls in the same zone every time.
  const double d = a;
  // The zones mirror around 0, so 5 and 355 degrees both give 4, and 20 gives 2; 180 lies in no
  // zone and keeps previous.
  if (d >= 357.42 || d < 2.58) return 5;
  if ((d >= 352.78 && d < 357.42) || (d >= 2.58 && d < 7.22)) return 4;
  if ((a >= 346.f && d < 352.78) || (d >= 7.22 && a < 14.f)) return 3;
  if ((a >= 335.f && a < 346.f) || (a >= 14.f && a < 25.f)) return 2;
  return previous;
}

void SliderReward::Init() {
  _multiplier = 1;
  _isRewardObtained = false;
  if (NeedleSwing* needle = _animator.Get()) needle->speed = 1.f;
  _sliderMoving = true;
}

void SliderReward::CheckSlider() {
  if (const engine::SceneObject* parent = _sliderParent.Get()) {
    // fmod keeps the sign of its first argument: -370 becomes -10, which the next step lifts to
    // 350.
    float a = std::fmod(parent->GetTransform().LocalEulerAngles().z, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 360.f) a = 0.f;  // -0.00001 wraps to 360 in single precision
    _rotationAngleZ = a;
  }
  _multiplier = MultiplierAt(_rotationAngleZ, _multiplier);
  // Read every frame while the needle swings; the text is written only when the reward moves.
  const int reward = WaveSize() * _multiplier;
  engine::Text* text = _rewardDisplay.Get();
  // With a wave of 12, passing from factor 2 to 3 changes 24 to 36; swinging within one zone
  // builds no new string.
  if (text && reward != _shownReward) {
    text->text = "+ " + std::to_string(reward);
    _shownReward = reward;
  }
}

void SliderReward::StopSlider() {
  AdManager* ads = AdManager::Instance;
  if (ads && ads->IsRewardedAdReady()) {
    ads->ShowRewarded<&SliderReward::GetReward>("ClaimX", this);
    if (NeedleSwing* needle = _animator.Get()) needle->speed = 0.f;
    _sliderMoving = false;
    // OnFrame stops reading the needle once the flag is false, so the angle it is held at is read
    // here.
    CheckSlider();
  }
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel("Button ClaimX");
}

void SliderReward::GetReward() {
  _isRewardObtained = true;
  RewardObtained.Raise(_multiplier);
}

void SliderReward::OnFrame() {
  if (engine::Runtime::Current().GetInput().GetKeyDown(engine::Key::G)) StopSlider();
  if (_sliderMoving) CheckSlider();
}

void SliderReward::OnEnabled() {
  engine::AdMediationEvents::RewardedVideoDisplayFailed()
      .Subscribe<&SliderReward::OnVideoDisplayFailed>(this);
  engine::AdMediationEvents::RewardedVideoHidden().Subscribe<&SliderReward::OnVideoHidden>(this);
}

void SliderReward::OnDisabled() {
  engine::AdMediationEvents::RewardedVideoDisplayFailed()
      .Unsubscribe<&SliderReward::OnVideoDisplayFailed>(this);
  engine::AdMediationEvents::RewardedVideoHidden().Unsubscribe<&SliderReward::OnVideoHidden>(this);
}

void SliderReward::OnVideoDisplayFailed(const engine::AdInfo&) {
  Init();
}

void SliderReward::OnVideoHidden(const engine::AdInfo&) {
  // A reward that has arrived by now keeps the needle held and the multiplier as it was raised.
  if (!_isRewardObtained) Init();
}
