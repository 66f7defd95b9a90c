#pragma once
#include <memory>

#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {

/// The attribution service, kept locally: each event becomes one JSON line
/// `{"service":"attribution","call":"event","name":...,"map":{...}}`.
class LocalAttribution final : public AttributionService {
 public:
  /// Writes to `out`, which may be shared with the other local services.
  explicit LocalAttribution(std::shared_ptr<JsonLinesFile> out) : _out(std::move(out)) {}
  /// Records an event with its map.
  void SendEvent(std::string_view name, const ServiceMap& map) override;

 private:
  std::shared_ptr<JsonLinesFile> _out;
};

}  // namespace engine
