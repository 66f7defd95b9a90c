#pragma once
#include <string>
#include <string_view>

/// The compact JSON texts that analytics reports carry.
namespace analytics_json {

/// `text` as a JSON string: between double quotes, with quotes, backslashes and control
/// characters escaped; other bytes (UTF-8 included) pass through unchanged.
std::string Quote(std::string_view text);

/// A JSON object with one member `name` holding a string: {"name":"value"}.
std::string ObjectWithString(std::string_view name, std::string_view value);

/// A JSON object with one member `name` holding the JSON text `valueJson` as it is.
std::string ObjectWithJson(std::string_view name, std::string_view valueJson);

}  // namespace analytics_json
