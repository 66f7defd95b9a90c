#pragma once
#include <memory>

#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalRemoteSettings.h"

namespace engine {

/// The primary analytics service, kept locally: each call becomes one JSON line,
/// `{"service":"primary","call":"initialize"}`, `{"service":"primary","call":"design","id":...}`,
/// `{"service":"primary","call":"ad","action":...,"adType":...,"network":...,"placement":...}`
/// or `{"service":"primary","call":"subscribeImpressions"}`; once subscribed, each impression
/// the advert service reports adds
/// `{"service":"primary","call":"impression","network":...,"placement":...,"revenue":...}`.
///
/// Its remote settings are `LocalRemoteSettings`: they become ready `answerDelay` seconds of
/// real time after its first frame (at once for a delay of 0), whether or not it was
/// initialised, and the frame in which they do raises `RemoteSettingsEvents::Updated` once.
class LocalPrimaryAnalytics final : public PrimaryAnalyticsService {
 public:
  /// Writes to `out`, which may be shared with the other local services, and answers with
  /// `remote`.
  explicit LocalPrimaryAnalytics(std::shared_ptr<JsonLinesFile> out,
                                 LocalRemoteSettings remote = {})
      : _out(std::move(out)),
        _remote(std::move(remote)),
        _remoteReady(_remote.answerDelay <= 0.f) {}
  /// Stops listening to impression reports.
  ~LocalPrimaryAnalytics() override;
  LocalPrimaryAnalytics(const LocalPrimaryAnalytics&) = delete;
  LocalPrimaryAnalytics& operator=(const LocalPrimaryAnalytics&) = delete;
  /// Records the start of the service.
  void Initialize() override;
  /// Records a design event with its identifier.
  void DesignEvent(std::string_view id) override;
  /// Records an ad event with its action and type by name.
  void AdEvent(AdAction action, AdType type, std::string_view networkName,
               std::string_view placement) override;
  /// Starts recording impressions; the second and later calls change nothing.
  void SubscribeAdImpressions() override;
  /// True once the settings are due (see the class comment).
  bool IsRemoteConfigReady() const override { return _remoteReady; }
  /// The value of `key` once ready; `defaultValue` before that or when it has none.
  std::string GetRemoteConfigValue(std::string_view key,
                                   std::string_view defaultValue) const override;
  /// Counts the delay and raises the notification in the frame the settings are due.
  void Update(float realDeltaSeconds) override;

 private:
  void OnImpression(const AdInfo& ad);

  std::shared_ptr<JsonLinesFile> _out;
  bool _impressions = false;
  LocalRemoteSettings _remote;
  bool _remoteReady = false;
  bool _remoteAnnounced = false;
  float _remoteWaited = 0.f;
};

}  // namespace engine
