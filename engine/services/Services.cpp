/*
 * Supplies do-nothing backends for the service slots and puts them where no backend is installed.
 * Their calls return at once and record nothing; the social and advert ones keep just a flag
 * saying that they were initialised.
 */
#include "engine/services/Services.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

// The remote-settings operations and Update are not overridden, so the interface's defaults apply.
struct NullPrimary final : PrimaryAnalyticsService {
  void Initialize() override {}
  void DesignEvent(std::string_view) override {}
  void AdEvent(AdAction, AdType, std::string_view, std::string_view) override {}
  void SubscribeAdImpressions() override {}
};
struct NullReporting final : EventReportingService {
  void ReportEvent(std::string_view, std::string_view) override {}
  void ReportEvent(std::string_view, const ServiceMap&) override {}
};
struct NullAttribution final : AttributionService {
  void SendEvent(std::string_view, const ServiceMap&) override {}
};
struct NullSocial final : SocialService {
  bool IsInitialized() const override { return _initialized; }
  void Initialize(std::function<void()> onComplete, std::function<void(bool)>) override {
    _initialized = true;
    // Runs before Initialize returns, and after the flag is set, so the callback already sees
    // IsInitialized() as true.
    if (onComplete) onComplete();
  }
  void ActivateApp() override {}
  bool _initialized = false;
};
struct NullHaptics final : HapticsService {
  void Play(HapticKind) override {}
  void StopAll() override {}
};

// Initialises, but never fills an ad: nothing is ever ready and no notification is raised.
struct NullAds final : AdMediationService {
  void SetSdkKey(const SecretText&) override {}
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>&) override {}
  // Takes effect at once rather than on a later Update; code can learn of it only by asking
  // IsInitialized.
  void InitializeSdk() override { _initialized = true; }
  bool IsInitialized() const override { return _initialized; }
  bool IsRewardedAdReady(std::string_view) const override { return false; }
  void LoadRewardedAd(std::string_view) override {}
  void ShowRewardedAd(std::string_view, std::string_view, std::string_view) override {}
  void Update(float) override {}
  bool _initialized = false;
};

}  // namespace

void Services::FillEmptyWithNull() {
  // Only null slots are filled, so installed backends stay and a second call changes nothing. Call
  // it after installing the real backends and before game code uses the slots.
  if (!primary) primary = std::make_unique<NullPrimary>();
  if (!reporting) reporting = std::make_unique<NullReporting>();
  if (!attribution) attribution = std::make_unique<NullAttribution>();
  if (!social) social = std::make_unique<NullSocial>();
  if (!haptics) haptics = std::make_unique<NullHaptics>();
  if (!ads) ads = std::make_unique<NullAds>();
  if (!audio) audio = std::make_unique<NullAudioDevice>();
}

}  // namespace engine
