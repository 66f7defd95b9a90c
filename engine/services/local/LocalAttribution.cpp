/*
 * Writes each attribution event as one line to the shared log. The map starts as an empty object,
 * so no entries gives {} rather than null.
 */
#include "engine/services/local/LocalAttribution.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalAttribution::SendEvent(std::string_view name, const ServiceMap& map) {
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map) members[key] = value;
  _out->WriteLine(
      {{"service", "attribution"}, {"call", "event"}, {"name", name}, {"map", std::move(members)}});
}

}  // namespace engine
