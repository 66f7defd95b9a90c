#pragma once
#include <memory>

#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {

/// The primary analytics service, kept locally: each call becomes one JSON line,
/// `{"service":"primary","call":"initialize"}` or `{"service":"primary","call":"design","id":...}`.
class LocalPrimaryAnalytics final : public PrimaryAnalyticsService {
 public:
  /// Writes to `out`, which may be shared with the other local services.
  explicit LocalPrimaryAnalytics(std::shared_ptr<JsonLinesFile> out) : _out(std::move(out)) {}
  /// Records the start of the service.
  void Initialize() override;
  /// Records a design event with its identifier.
  void DesignEvent(std::string_view id) override;

 private:
  std::shared_ptr<JsonLinesFile> _out;
};

}  // namespace engine
