// The quick reading of content files against the full one, any bytes: whatever the quick pass
// takes, the full way (the scan, then nlohmann's parser) takes too, as the same document down to
// each value's type and each double's bits; what it refuses leaves the document untouched.
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/JsonScan.h"
#include "engine/io/PlainJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

using nlohmann::json;

bool Same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(*it, b[it.key()])) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText(data, size));
  json quick = "untouched";
  if (!engine::ParsePlainJson(text, quick)) {
    fuzz::Expect(quick == "untouched", "a refusal leaves the document as it was");
    return 0;
  }
  const engine::JsonScan scan = engine::ScanJson(text);
  fuzz::Expect(!scan.tooDeep && !scan.duplicateKey, "the scan finds no fault in what is taken");
  json full;
  try {
    full = json::parse(text);
  } catch (const json::exception&) {
    fuzz::Expect(false, "the full parser takes what the quick pass takes");
  }
  fuzz::Expect(Same(quick, full), "both readings give the same document");
  return 0;
}
