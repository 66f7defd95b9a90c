/*
 * Drives rewarded videos through requests to the mediation service and the events it answers with.
 * Initialisation leads to the first load; a show request either starts the loaded video or asks
 * for another load, and closing or failing to display leads to the next load. The one piece of
 * state that ties a request to its outcome is the stored callback, which the reward event consumes
 * and a display failure discards. The events also feed two report paths, the primary analytics
 * service directly and the `Analytics` gateway.
 */
#include "services/AdManager.h"

#include <utility>

#include "engine/Runtime.h"
#include "services/Analytics.h"

AdManager* AdManager::Instance = nullptr;

namespace {

engine::Services& GetServices() {
  return engine::Runtime::Current().GetServices();
}

// The ad events take the network name in lower case (ASCII only, as network names are).
std::string LowerCase(std::string text) {
  // Bytes outside A to Z stay as they are: "Net-A1" becomes "net-a1".
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void SendNetworkEvent(const char* eventName, const engine::AdInfo& ad) {
  // The network name goes out with its case unchanged here; without a gateway this report is
  // skipped.
  if (Analytics::Instance) Analytics::Instance->SendAdNetworkEvent(eventName, ad.networkName);
}

}  // namespace

void AdManager::UseDeploymentSettings(const engine::AdMediationSettings& settings) {
  _sdkKey = settings.sdkKey;
  _rewardAdIDAndroid = settings.rewardedAdUnitAndroid;
  _rewardAdIDios = settings.rewardedAdUnitIos;
  testIds = settings.testDeviceIds;
}

void AdManager::OnCreated() {
  // Setting the service up a second time would subscribe a manager that is about to vanish.
  if (!ClaimInstance(Instance, true)) return;
  // Copied once, so the deployment settings must be in place before this runs.
  RewardAdID = _rewardAdIDAndroid;
  // Subscribed before initialisation starts, so its completion cannot be missed, even if it is
  // raised inside the call.
  engine::AdMediationEvents::Initialized().Subscribe<&AdManager::OnSdkInitialized>(this);
  engine::AdMediationService& ads = *GetServices().ads;
  ads.SetSdkKey(_sdkKey);
  ads.SetTestDeviceAdvertisingIds(testIds);
  ads.InitializeSdk();
}

void AdManager::OnEnabled() {
  engine::AdMediationEvents::RewardedVideoDisplayFailed()
      .Subscribe<&AdManager::RewardedDisplayFailed>(this);
  engine::AdMediationEvents::RewardedVideoRewardGranted()
      .Subscribe<&AdManager::RewardedRewardReceived>(this);
  engine::AdMediationEvents::RewardedVideoHidden().Subscribe<&AdManager::RewardedHidden>(this);
  engine::AdMediationEvents::RewardedVideoDisplayed().Subscribe<&AdManager::RewardedDisplayed>(
      this);
}

void AdManager::OnDisabled() {
  engine::AdMediationEvents::RewardedVideoDisplayFailed()
      .Unsubscribe<&AdManager::RewardedDisplayFailed>(this);
  engine::AdMediationEvents::RewardedVideoRewardGranted()
      .Unsubscribe<&AdManager::RewardedRewardReceived>(this);
  engine::AdMediationEvents::RewardedVideoHidden().Unsubscribe<&AdManager::RewardedHidden>(this);
  engine::AdMediationEvents::RewardedVideoDisplayed().Unsubscribe<&AdManager::RewardedDisplayed>(
      this);
}

void AdManager::OnStarted() {
  GetServices().primary->SubscribeAdImpressions();
}

void AdManager::OnDestroyed() {
  // This subscription lasts from creation to destruction, so disabling the component does not stop
  // the first load.
  engine::AdMediationEvents::Initialized().Unsubscribe<&AdManager::OnSdkInitialized>(this);
  ReleaseInstance(Instance);
}

void AdManager::OnSdkInitialized() {
  LoadRewardedAd();
}

void AdManager::LoadRewardedAd() {
  GetServices().ads->LoadRewardedAd(RewardAdID);
}

bool AdManager::IsRewardedAdReady() const {
  return GetServices().ads->IsRewardedAdReady(RewardAdID);
}

void AdManager::ShowRewarded(const std::string& placement, std::function<void()> callback) {
  // Cleared even when no video is ready, so a late reward for an earlier video cannot run an
  // outdated callback.
  _rewardedCallback = nullptr;
  if (IsRewardedAdReady()) {
    // Stored before the show call, so an event raised during that call already finds it.
    _rewardedCallback = std::move(callback);
    GetServices().ads->ShowRewardedAd(RewardAdID, placement, "");
  } else {
    LoadRewardedAd();
  }
}

void AdManager::SendAdEvent(engine::AdAction action, const engine::AdInfo& ad) {
  GetServices().primary->AdEvent(action, engine::AdType::RewardedVideo, LowerCase(ad.networkName),
                                 ad.placement);
}

void AdManager::RewardedDisplayed(const engine::AdInfo& ad) {
  SendNetworkEvent("RV started", ad);
}

void AdManager::RewardedRewardReceived(const engine::AdInfo& ad) {
  // Taken out before it runs: the callback may show the next video and store that one's.
  std::function<void()> callback = std::exchange(_rewardedCallback, nullptr);
  // Runs ahead of the reports, so if it changes `CurrentLevel::Number`, "RV completed" carries the
  // new level.
  if (callback) callback();
  SendAdEvent(engine::AdAction::RewardReceived, ad);
  SendNetworkEvent("RV completed", ad);
}

void AdManager::RewardedHidden(const engine::AdInfo& ad) {
  // The callback stays: a reward may still be reported after the video closed.
  SendAdEvent(engine::AdAction::Show, ad);
  LoadRewardedAd();
}

void AdManager::RewardedDisplayFailed(const engine::AdInfo& ad) {
  // Dropped so that a later video's reward cannot run the callback of one that failed to display.
  _rewardedCallback = nullptr;
  SendAdEvent(engine::AdAction::FailedShow, ad);
  LoadRewardedAd();
}
