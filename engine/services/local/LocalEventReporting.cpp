/*
 * Writes each reported event as one line to the shared log, with the payload as text or as an
 * object.
 */
#include "engine/services/local/LocalEventReporting.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalEventReporting::ReportEvent(std::string_view name, std::string_view jsonText) {
  _out->WriteLine(
      {{"service", "reporting"}, {"call", "event"}, {"name", name}, {"json", jsonText}});
}

void LocalEventReporting::ReportEvent(std::string_view name, const ServiceMap& map) {
  // Starts as an object because a default JSON value is null, which an empty map would otherwise
  // leave in the line.
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map) members[key] = value;
  _out->WriteLine(
      {{"service", "reporting"}, {"call", "event"}, {"name", name}, {"map", std::move(members)}});
}

}  // namespace engine
