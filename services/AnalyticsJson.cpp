/*
 * Builds one-member JSON objects by joining text, escaping names and string values.
 */
#include "services/AnalyticsJson.h"

#include "engine/services/JsonText.h"

namespace analytics_json {

std::string Quote(std::string_view text) {
  return engine::JsonQuote(text);
}

std::string ObjectWithString(std::string_view name, std::string_view value) {
  return ObjectWithJson(name, Quote(value));
}

std::string ObjectWithJson(std::string_view name, std::string_view valueJson) {
  std::string out = "{";
  out += Quote(name);
  out += ':';
  // Inserted unquoted so objects can nest; it must already be valid JSON.
  out += valueJson;
  out += '}';
  return out;
}

}  // namespace analytics_json
