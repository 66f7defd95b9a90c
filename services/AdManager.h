#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdMediationSettings.h"
#include "engine/services/AnalyticsServices.h"

/// The game's one gateway to the advert mediation service. Sets the service up once, keeps a
/// rewarded video loaded, shows one on request under a placement name and runs the caller's
/// reward callback when the service reports the reward earned; reports each video's life to the
/// analytics services. Its object survives scene loads. Reached through `Instance`.
///
/// A video is loaded when the service has initialised, after every close, after every failed
/// display and whenever `ShowRewarded` finds none ready. A failed load is not retried on its
/// own: the next of those moments tries again.
class AdManager : public engine::Component {
 public:
  /// The single manager; set in `OnCreated`, cleared when it is destroyed.
  static AdManager* Instance;

  /// The identifier in use; set on creation to `RewardAdIDAndroid()`.
  std::string RewardAdID;
  /// Advertising identifiers of test devices, handed to the service on creation.
  std::vector<std::string> testIds;

  /// The rewarded ad unit for Android (deployment setting).
  const std::string& RewardAdIDAndroid() const { return _rewardAdIDAndroid; }
  /// The rewarded ad unit for iOS (deployment setting).
  const std::string& RewardAdIDios() const { return _rewardAdIDios; }
  /// Takes the deployment settings: the SDK key, the two ad units and the test devices. For the
  /// scene builder, before `OnCreated`.
  void UseDeploymentSettings(const engine::AdMediationSettings& settings);

  /// True when the service has a rewarded video loaded for `RewardAdID`.
  bool IsRewardedAdReady() const;
  /// Shows a rewarded video under `placement`. `callback` (may be empty) runs once, when the
  /// service reports the reward earned, even if that comes after the video closed. With no
  /// video ready a load is requested instead and `callback` never runs; callers that must not
  /// go on without a video test `IsRewardedAdReady()` first. Any callback of an earlier call
  /// that has not run yet is dropped.
  void ShowRewarded(const std::string& placement, std::function<void()> callback);
  /// The same with a component's method as the callback: it runs only if the component still
  /// exists when the reward arrives.
  template <auto Method, class T>
  void ShowRewarded(const std::string& placement, T* component) {
    ShowRewarded(placement, [ref = engine::Ref<T>(component)] {
      if (T* alive = ref.Get()) (alive->*Method)();
    });
  }
  /// Asks the service to load a rewarded video for `RewardAdID`.
  void LoadRewardedAd();

  /// Becomes `Instance` and keeps its object across scene loads (a second manager destroys its
  /// own object and does nothing else), then sets the service up: the key, the test devices and
  /// the start of its initialisation, whose completion loads the first video.
  void OnCreated() override;
  /// Listens to the rewarded-video events: display failed, reward received, hidden, displayed.
  void OnEnabled() override;
  /// Stops listening to them.
  void OnDisabled() override;
  /// Has the primary analytics service record the service's impression reports.
  void OnStarted() override;
  /// Stops waiting for the initialisation and clears `Instance` if it is this manager.
  void OnDestroyed() override;

 private:
  void OnSdkInitialized();
  void RewardedDisplayed(const engine::AdInfo& ad);
  void RewardedRewardReceived(const engine::AdInfo& ad);
  void RewardedHidden(const engine::AdInfo& ad);
  void RewardedDisplayFailed(const engine::AdInfo& ad);
  static void SendAdEvent(engine::AdAction action, const engine::AdInfo& ad);

  std::string _rewardAdIDAndroid;
  std::string _rewardAdIDios;
  engine::SecretText _sdkKey;
  /// The reward callback of the video being shown; empty when there is none.
  std::function<void()> _rewardedCallback;
};
