#pragma once
#include <memory>

#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {

/// The event-reporting service, kept locally: each event becomes one JSON line with its name and
/// either the JSON text as a string member `"json"` (passed through untouched) or the map as an
/// object member `"map"`.
class LocalEventReporting final : public EventReportingService {
 public:
  /// Writes to `out`, which may be shared with the other local services.
  explicit LocalEventReporting(std::shared_ptr<JsonLinesFile> out) : _out(std::move(out)) {}
  /// Records an event with a JSON text.
  void ReportEvent(std::string_view name, std::string_view jsonText) override;
  /// Records an event with a map.
  void ReportEvent(std::string_view name, const ServiceMap& map) override;

 private:
  std::shared_ptr<JsonLinesFile> _out;
};

}  // namespace engine
