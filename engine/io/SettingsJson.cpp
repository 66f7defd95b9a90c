#include "engine/io/SettingsJson.h"

#include <exception>
#include <utility>

#include "engine/io/JsonDuplicateKey.h"
#include "engine/io/PrintableText.h"

namespace engine {

OutsideFileStatus ReadSettingsJson(const std::string& path, nlohmann::json& root,
                                   std::string& error) {
  std::string text;
  const OutsideFileStatus status = ReadOutsideFile(path, text, error);
  if (status == OutsideFileStatus::Missing) error.clear();
  if (status != OutsideFileStatus::Read) return status;
  try {
    nlohmann::json parsed = nlohmann::json::parse(text);
    if (const auto twice = FindDuplicateJsonKey(text)) {
      error = path + ": key \"" + PrintableText(*twice) + "\" is given twice";
      return OutsideFileStatus::Failed;
    }
    root = std::move(parsed);
    return OutsideFileStatus::Read;
  } catch (const nlohmann::json::parse_error& e) {
    error = path + ": not valid JSON (at byte " + std::to_string(e.byte) + ")";
  } catch (const nlohmann::json::out_of_range&) {
    error = path + ": not valid JSON (a number too large to hold)";
  } catch (const std::exception&) {
    error = path + ": not valid JSON";
  }
  return OutsideFileStatus::Failed;
}

}  // namespace engine
