/*
 * Turns the text of a JSON content file into a document tree and then into range-checked C++
 * values. ReadJsonFile does the first step; a DataReader then walks the tree, its member readers
 * looking a value up through Member and handing it to a matching check such as IntValue or
 * FloatValue. The list readers go through Array with a callback for each entry. Every fault ends
 * in Fail, which keeps the first message in _error, so a later and vaguer message cannot replace a
 * precise one. A reader's result belongs in use only after it has returned true.
 */
#include "content/DataReader.h"

#include <cmath>
#include <cstdio>

#include "engine/io/JsonScan.h"
#include "engine/io/OutsideFile.h"
#include "engine/io/PlainJson.h"
#include "engine/io/PrintableText.h"

namespace content {

bool ReadJsonFile(const std::string& path, nlohmann::json& root, std::string& error) {
  std::string text;
  if (engine::ReadOutsideFile(path, text, error) != engine::OutsideFileStatus::Read) return false;
  // The game's own files take the quick single pass; what it does not vouch for (a fault among
  // it) is read again the full way, which names the fault.
  if (engine::ParsePlainJson(text, root)) return true;
  try {
    // Scanned first: a document nested too deep is never built.
    const engine::JsonScan scan = engine::ScanJson(text);
    if (scan.tooDeep) {
      error = path + ": nested deeper than " + std::to_string(engine::kJsonMaxDepth) +
              " levels of objects and arrays";
      return false;
    }
    // Checked on the scan because the parser below would silently keep one of the two values, and
    // the tree would show no trace of the repeat.
    if (scan.duplicateKey) {
      // Keys come from the file: printed escaped.
      error = path + ": " + engine::PrintableText(*scan.duplicateKey + ": the key is given twice");
      return false;
    }
    // The assignment runs only once the whole parse has succeeded, so an exception leaves the
    // caller's root untouched. The parse_error handler has to stay ahead of the general one, which
    // is its base class and would otherwise catch it and lose the byte position.
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser quotes the text it stopped at: outside bytes, printed escaped.
    error = path + ": not valid JSON (byte " + std::to_string(e.byte) +
            "): " + engine::PrintableText(e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {  // for example a number too large to hold
    error = path + ": not valid JSON: " + engine::PrintableText(e.what());
    return false;
  }
  return true;
}

// Always returns false, so a check can report and leave in one return statement. Later calls leave
// the recorded message alone: when an entry has already failed with its exact problem, the "not
// valid" that Array adds for the same entry is dropped.
bool DataReader::Fail(const std::string& key, const std::string& problem) {
  // Keys and quoted values come from the file: printed escaped.
  if (_error.empty()) _error = _file + ": " + engine::PrintableText(key + ": " + problem);
  return false;
}

// Key "capsules[2]", name "costs" and index 1 give "capsules[2].costs[1]". A null name or a
// negative index adds nothing.
std::string DataReader::Place::Text() const {
  std::string text = name ? Join(key, name) : key;
  if (index >= 0) text += "[" + std::to_string(index) + "]";
  return text;
}

// Looks at _error first so that no key path is built for a message that would be dropped anyway.
bool DataReader::Fail(const Place& place, const std::string& problem) {
  return _error.empty() ? Fail(place.Text(), problem) : false;
}

std::string DataReader::Join(const std::string& key, const char* name) {
  return key.empty() || key == "(root)" ? std::string(name) : key + "." + name;
}

// Meant for a size already known to be out of range: the last line takes whatever is left to be
// too large. A size of 5 where 6..6 is allowed gives "has 5 entries, expected exactly 6".
std::string DataReader::SizeProblem(size_t size, size_t minSize, size_t maxSize) {
  const std::string has = "has " + std::to_string(size) + " entries, ";
  if (minSize == maxSize) return has + "expected exactly " + std::to_string(minSize);
  if (size < minSize) return has + "expected at least " + std::to_string(minSize);
  return has + "expected at most " + std::to_string(maxSize);
}

// Rejects unknown keys, which catches a misspelt name, but does not ask for the known ones: an
// empty object passes, and a missing member is reported only when Member looks for it.
bool DataReader::Object(const json& value, const std::string& key,
                        std::initializer_list<const char*> known) {
  if (!value.is_object()) return Fail(key, "expected an object");
  for (const auto& item : value.items()) {
    bool found = false;
    for (const char* k : known) found = found || item.key() == k;
    if (!found) return Fail(Join(key, item.key().c_str()), "unknown key");
  }
  return true;
}

// The pointer leads into the caller's tree, so it holds only while that document lives and is not
// changed. A member whose value is JSON null counts as present and is left to the caller's type
// check.
const DataReader::json* DataReader::Member(const json& object, const std::string& key,
                                           const char* name) {
  // Without this test, find on a non-object would simply come back with end, and the fault would
  // be reported as a missing member instead of a wrong type.
  if (!object.is_object()) {
    Fail(key, "expected an object");
    return nullptr;
  }
  const auto it = object.find(name);
  if (it == object.end()) {
    Fail(Join(key, name), "missing");
    return nullptr;
  }
  return &*it;
}

bool DataReader::String(const json& object, const std::string& key, const char* name,
                        std::string& out) {
  const json* value = Member(object, key, name);
  if (!value) return false;
  // The type is tested before get because get throws on a mismatch, while these readers report by
  // return value.
  if (!value->is_string()) return Fail(Join(key, name), "expected a string");
  out = value->get<std::string>();
  return true;
}

bool DataReader::Bool(const json& object, const std::string& key, const char* name, bool& out) {
  const json* value = Member(object, key, name);
  if (!value) return false;
  if (!value->is_boolean()) return Fail(Join(key, name), "expected true or false");
  out = value->get<bool>();
  return true;
}

// Both bounds are inclusive. A number held as floating point, such as 3.0, is refused even though
// its value is whole.
bool DataReader::IntValue(const json& value, const Place& place, int& out, int min, int max) {
  const auto range = [min, max] { return std::to_string(min) + ".." + std::to_string(max); };
  if (!value.is_number_integer()) return Fail(place, "expected a whole number in " + range());
  // Compared in the widest type, so a huge value is reported rather than wrapped.
  if (value.is_number_unsigned()) {
    const unsigned long long u = value.get<unsigned long long>();
    // The signs of the bounds are tested before the casts, since a negative bound turns into a
    // huge unsigned number. With min -5, an unguarded comparison would reject 3 as too small; with
    // max -1, it would let nearly everything through. Narrowing first would be wrong too:
    // 4294967297 would commonly become 1 and pass a range of 0..100.
    if (max < 0 || u > static_cast<unsigned long long>(max) ||
        (min > 0 && u < static_cast<unsigned long long>(min)))
      return Fail(place, std::to_string(u) + " is outside " + range());
    out = static_cast<int>(u);
    return true;
  }
  const long long v = value.get<long long>();
  if (v < min || v > max) return Fail(place, std::to_string(v) + " is outside " + range());
  out = static_cast<int>(v);
  return true;
}

// Whole numbers are accepted here as well. The range is checked on the double, before the value is
// narrowed to float.
bool DataReader::FloatValue(const json& value, const Place& place, float& out, float min,
                            float max) {
  if (!value.is_number()) return Fail(place, "expected a number");
  const double v = value.get<double>();
  // Needs its own test because NaN compares false with both bounds and would slip through the
  // range check below.
  if (!std::isfinite(v)) return Fail(place, "not a finite number");
  if (v < min || v > max) {
    char text[96];
    std::snprintf(text, sizeof text, "%g is outside %g..%g", v, static_cast<double>(min),
                  static_cast<double>(max));
    return Fail(place, text);
  }
  out = static_cast<float>(v);
  return true;
}

bool DataReader::Int(const json& object, const std::string& key, const char* name, int& out,
                     int min, int max) {
  const json* value = Member(object, key, name);
  // A null from Member has already recorded its fault, so the short circuit only passes the
  // failure on. The braces build a Place that refers to key without copying it, which is sound
  // because it lasts only for this call.
  return value && IntValue(*value, {key, name}, out, min, max);
}

bool DataReader::Float(const json& object, const std::string& key, const char* name, float& out,
                       float min, float max) {
  const json* value = Member(object, key, name);
  return value && FloatValue(*value, {key, name}, out, min, max);
}

// Components are stored as they pass, so a failure can leave out partly changed: with limit 1000,
// [1, 2, 5000] has already written 1 and 2 when the third is refused.
bool DataReader::Vec3Value(const json& value, const Place& place, glm::vec3& out, float limit) {
  if (!value.is_array() || value.size() != 3) return Fail(place, "expected a point of 3 numbers");
  for (int i = 0; i < 3; ++i) {
    float part = 0.f;
    // Adds the component's index to the caller's place, so the fault names the exact number, as in
    // "spawn[2]". The place passed in must carry no index of its own, since it would be replaced
    // here.
    if (!FloatValue(value[static_cast<size_t>(i)], {place.key, place.name, i}, part, -limit, limit))
      return false;
    out[i] = part;
  }
  return true;
}

bool DataReader::Vec3(const json& object, const std::string& key, const char* name, glm::vec3& out,
                      float limit) {
  const json* value = Member(object, key, name);
  return value && Vec3Value(*value, {key, name}, out, limit);
}

bool DataReader::ColorValue(const json& value, const Place& place, glm::vec4& out) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    return Fail(place, "expected a colour of 3 or 4 numbers in 0..1");
  // The last part starts at 1, so three numbers give an opaque colour and a fourth overwrites it.
  // Collecting the parts here keeps out unchanged until every component has passed.
  float parts[4] = {0.f, 0.f, 0.f, 1.f};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return Fail(place, "expected a colour of 3 or 4 numbers in 0..1");
    const double v = value[i].get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // without a separate finite check.
    if (!(v >= 0.0 && v <= 1.0))
      return Fail(place, "colour component " + std::to_string(i) + " is outside 0..1");
    parts[i] = static_cast<float>(v);
  }
  out = glm::vec4(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

// For a colour already in hand, such as an array entry whose full path is key; with no name, the
// path is used as it stands.
bool DataReader::Color(const json& value, const std::string& key, glm::vec4& out) {
  return ColorValue(value, {key}, out);
}

bool DataReader::Color(const json& object, const std::string& key, const char* name,
                       glm::vec4& out) {
  const json* value = Member(object, key, name);
  return value && ColorValue(*value, {key, name}, out);
}

bool DataReader::Monster(const json& object, const std::string& key, const char* name,
                         ::MonsterType& out) {
  std::string text;
  if (!String(object, key, name, text)) return false;
  const auto type = ParseMonsterType(text);
  // The name "None" does parse to a type, so it has to be excluded separately; both cases give the
  // same message.
  if (!type || *type == ::MonsterType::None)
    return Fail(Join(key, name), "unknown monster type name '" + text + "'");
  out = *type;
  return true;
}

// Replaces the contents of out rather than adding to them, and only when the entire list is good:
// one bad entry discards the values gathered so far and out keeps what it had.
bool DataReader::IntList(const json& object, const std::string& key, const char* name,
                         std::vector<int>& out, size_t minSize, size_t maxSize, int min, int max) {
  std::vector<int> values;
  const bool ok = Array(object, key, name, minSize, maxSize,
                        [&](const json& entry, const std::string& entryKey, size_t) {
                          int v = 0;
                          // entryKey is a buffer that Array rewrites for each entry, so it may be
                          // used during this call but its reference must not be kept.
                          if (!IntValue(entry, {entryKey}, v, min, max)) return false;
                          values.push_back(v);
                          return true;
                        });
  if (ok) out = std::move(values);
  return ok;
}

bool DataReader::FloatList(const json& object, const std::string& key, const char* name,
                           std::vector<float>& out, size_t minSize, size_t maxSize, float min,
                           float max) {
  std::vector<float> values;
  const bool ok = Array(object, key, name, minSize, maxSize,
                        [&](const json& entry, const std::string& entryKey, size_t) {
                          float v = 0.f;
                          if (!FloatValue(entry, {entryKey}, v, min, max)) return false;
                          values.push_back(v);
                          return true;
                        });
  if (ok) out = std::move(values);
  return ok;
}

// The coordinate limit is fixed at 1000 either way, the same as the default of Vec3. Each point is
// read into a local first, so a half-read one never reaches the list.
bool DataReader::PointList(const json& object, const std::string& key, const char* name,
                           std::vector<glm::vec3>& out, size_t minSize, size_t maxSize) {
  std::vector<glm::vec3> values;
  const bool ok = Array(object, key, name, minSize, maxSize,
                        [&](const json& entry, const std::string& entryKey, size_t) {
                          glm::vec3 v{0.f};
                          if (!Vec3Value(entry, {entryKey}, v, 1000.f)) return false;
                          values.push_back(v);
                          return true;
                        });
  if (ok) out = std::move(values);
  return ok;
}

}  // namespace content
