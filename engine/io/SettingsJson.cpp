/*
 * Turns a settings file into a JSON document in three steps: read the bytes, scan them, then
 * parse. The scan's findings must be acted on before the parse, which would accept both deep
 * nesting and repeated keys. `root` is assigned only after a parse has succeeded, so a failure
 * leaves it as it was.
 */
#include "engine/io/SettingsJson.h"

#include <exception>

#include "engine/io/JsonScan.h"
#include "engine/io/PrintableText.h"

namespace engine {

OutsideFileStatus ReadSettingsJson(const std::string& path, nlohmann::json& root,
                                   std::string& error) {
  std::string text;
  const OutsideFileStatus status = ReadOutsideFile(path, text, error);
  // The reader has already written "no such file" into `error`, which callers here expect to stay
  // empty.
  if (status == OutsideFileStatus::Missing) error.clear();
  if (status != OutsideFileStatus::Read) return status;
  try {
    // Scanned first: a document nested too deep is never built.
    const JsonScan scan = ScanJson(text);
    if (scan.tooDeep) {
      error = path + ": nested deeper than " + std::to_string(kJsonMaxDepth) +
              " levels of objects and arrays";
      return OutsideFileStatus::Failed;
    }
    if (scan.duplicateKey) {
      error = path + ": key \"" + PrintableText(*scan.duplicateKey) + "\" is given twice";
      return OutsideFileStatus::Failed;
    }
    // The scan says nothing of malformed text, so such faults first surface here, as exceptions.
    root = nlohmann::json::parse(text);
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
