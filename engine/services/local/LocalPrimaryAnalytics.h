#pragma once
#include <memory>

#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {

/// The primary analytics service, kept locally: each call becomes one JSON line,
/// `{"service":"primary","call":"initialize"}`, `{"service":"primary","call":"design","id":...}`,
/// `{"service":"primary","call":"ad","action":...,"adType":...,"network":...,"placement":...}`
/// or `{"service":"primary","call":"subscribeImpressions"}`; once subscribed, each impression
/// the advert service reports adds
/// `{"service":"primary","call":"impression","network":...,"placement":...,"revenue":...}`.
class LocalPrimaryAnalytics final : public PrimaryAnalyticsService {
 public:
  /// Writes to `out`, which may be shared with the other local services.
  explicit LocalPrimaryAnalytics(std::shared_ptr<JsonLinesFile> out) : _out(std::move(out)) {}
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

 private:
  void OnImpression(const AdInfo& ad);

  std::shared_ptr<JsonLinesFile> _out;
  bool _impressions = false;
};

}  // namespace engine
