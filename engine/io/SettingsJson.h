#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/OutsideFile.h"

namespace engine {

/// Reads a settings file that may hold secrets or ids (advert settings, remote values) as JSON
/// into `root`, through `ReadOutsideFile`. A parse fault is reported by its position and kind
/// only ("<path>: not valid JSON (at byte N)", "... (a number too large to hold)"), never with
/// the text the parser stopped at, which may be part of a key; a key given twice in one object
/// is a fault too ("<path>: key \"sdkKey\" is given twice"), never settled by keeping the later
/// value, and so is nesting deeper than `kJsonMaxDepth`. Returns `Missing` when nothing is
/// at the path (`error` then stays empty), `Failed` with `error` set, or `Read`. Never throws.
OutsideFileStatus ReadSettingsJson(const std::string& path, nlohmann::json& root,
                                   std::string& error);

}  // namespace engine
