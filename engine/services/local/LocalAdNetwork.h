#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"
#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalAdOptions.h"
#include "engine/services/local/LocalAdScreen.h"

namespace engine {

/// The advert mediation service, kept locally: one pretend network that needs no key and
/// fills every request after `LocalAdOptions::loadSeconds`, and shows each rewarded video as a
/// `LocalAdScreen` for `videoSeconds` of real time. Watching to the end grants the reward;
/// closing the screen earlier grants nothing. The simulated viewer (`LocalAdOptions::viewer`)
/// stands in for a person in headless runs; in a window a person may also press skip.
///
/// Every call and every notification becomes one JSON line, `{"service":"ads","call":...}`
/// or `{"service":"ads","event":...}`, written when the game is told. No line holds the SDK
/// key, an ad unit or a device identifier. Notifications wait for the next `Update`, as a
/// real service's arrive later, so no listener runs inside a call to the service.
class LocalAdNetwork final : public AdMediationService {
 public:
  /// Error code of a load that found no video (the `Unavailable` viewer).
  static constexpr int kNoFill = 204;
  /// Error code of a load before the service is initialised.
  static constexpr int kNotInitialized = -1;
  /// Error code of a show without a loaded video.
  static constexpr int kNotReady = -2;
  /// Error code of a show while another video is on screen.
  static constexpr int kAlreadyShowing = -3;

  /// Writes to `out`, which may be shared with the other local services.
  LocalAdNetwork(std::shared_ptr<JsonLinesFile> out, LocalAdOptions options);

  /// Records that a key was set, but not the key.
  void SetSdkKey(const SecretText& key) override;
  /// Records how many test devices were set.
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
  /// Records the call; initialised at the next `Update`.
  void InitializeSdk() override;
  /// True from the `Update` that reported the initialisation.
  bool IsInitialized() const override { return _initialized; }
  /// True when the unit's video is loaded and not yet shown.
  bool IsRewardedAdReady(std::string_view adUnitId) const override;
  /// Starts a load of `loadSeconds`; fails at the next `Update` before initialisation.
  void LoadRewardedAd(std::string_view adUnitId) override;
  /// Opens the video screen (displayed and revenue-paid follow), or reports a display failure
  /// when nothing is loaded for the unit or a video is already on screen.
  void ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                      std::string_view customData) override;
  /// Advances loads and the video on screen by real seconds, lets the simulated viewer act,
  /// then raises every notification that is due, in the order they arose.
  void Update(float realDeltaSeconds) override;

  /// The options in use.
  const LocalAdOptions& Options() const { return _options; }
  /// True while a video is on screen.
  bool IsShowing() const { return _showing; }
  /// The screen of the video being shown (for a person's or a test's presses).
  LocalAdScreen& Screen() { return _screen; }

 private:
  enum class Kind {
    Initialized,
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardGranted,
    RevenuePaid
  };
  struct Pending {
    Kind kind;
    AdInfo info;
  };
  enum class UnitState { Empty, Loading, Ready };
  struct Unit {
    std::string id;
    UnitState state = UnitState::Empty;
    float wait = 0.f;
  };

  Unit& FindOrAddUnit(std::string_view id);
  const Unit* FindUnit(std::string_view id) const;
  void Queue(Kind kind, AdInfo info);
  void Deliver(const Pending& pending);
  void AdvanceVideo(float realDeltaSeconds);
  void CloseVideo();
  void WriteCall(const char* call);

  std::shared_ptr<JsonLinesFile> _out;
  LocalAdOptions _options;
  bool _initializing = false;
  bool _initialized = false;
  std::vector<Unit> _units;
  std::vector<Pending> _queue;
  std::vector<Pending> _delivering;  ///< the queue being raised; keeps its storage
  LocalAdScreen _screen;
  bool _showing = false;
  AdInfo _shown;  ///< the ad on screen
  float _elapsed = 0.f;
  bool _rewarded = false;
  bool _closeRequested = false;
};

}  // namespace engine
