#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonScan.h"

namespace engine {

/// The quick reading of JSON text as the game's own files write it, in one pass: plain ASCII
/// strings (the escapes `\" \\ \/ \b \f \n \r \t`), whole numbers of up to 18 digits, other
/// numbers that a double holds, objects without a key given twice, at most `maxDepth` levels of
/// objects and arrays, and no byte-order mark. Fills `out` with the very document
/// `nlohmann::json::parse` builds (the same value types: a whole number without a sign is
/// unsigned) and returns true only for such text; for anything else (a fault, or text it leaves
/// to the full parser, such as `\u` escapes or other bytes than printable ASCII in a string)
/// returns false, leaving `out` as it was, and the caller reads the text the full way, which names
/// the fault. The full way scans and then parses with a general lexer: about three times the work
/// for the game's files.
bool ParsePlainJson(std::string_view text, nlohmann::json& out, size_t maxDepth = kJsonMaxDepth);

}  // namespace engine
