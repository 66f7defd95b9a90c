#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "core/MonsterType.h"

namespace content {

/// Reads the JSON content file at `path` whole (a regular file of bounded size, through the
/// outside-file reader) and parses it into `root`. A key given twice in one object is a fault
/// ("<path>: <key path>: the key is given twice"), not settled by keeping the later value, and
/// so is nesting deeper than `engine::kJsonMaxDepth` (refused before any document is built). On
/// failure puts "<path>: <problem>" into `error`, leaves `root` as it was and returns false.
/// Never throws.
bool ReadJsonFile(const std::string& path, nlohmann::json& root, std::string& error);

/// Walks a parsed content file and checks every value it takes out of it. The first fault is
/// kept as "<file>: <key path>: <problem>" (key paths such as `capsules[2].upgradeCosts[0]`),
/// and every reading call returns false from then on, so a loader can chain its reads and stop
/// at the first `false`.
class DataReader {
 public:
  using json = nlohmann::json;

  /// A reader whose messages name `file`.
  explicit DataReader(std::string file) : _file(std::move(file)) {}

  /// The first fault, "" while there is none.
  const std::string& Error() const { return _error; }
  /// Records a fault at `key` (when none is recorded yet) and returns false.
  bool Fail(const std::string& key, const std::string& problem);

  /// `value` is an object whose members are all among `known`.
  bool Object(const json& value, const std::string& key, std::initializer_list<const char*> known);
  /// The member `name` of `object`; a missing member is a fault.
  const json* Member(const json& object, const std::string& key, const char* name);

  /// A string member.
  bool String(const json& object, const std::string& key, const char* name, std::string& out);
  /// A true-or-false member.
  bool Bool(const json& object, const std::string& key, const char* name, bool& out);
  /// A whole-number member in `min`..`max`.
  bool Int(const json& object, const std::string& key, const char* name, int& out, int min,
           int max);
  /// A finite number member in `min`..`max`.
  bool Float(const json& object, const std::string& key, const char* name, float& out, float min,
             float max);
  /// A member holding three finite numbers, each in -`limit`..`limit`.
  bool Vec3(const json& object, const std::string& key, const char* name, glm::vec3& out,
            float limit = 1000.f);
  /// A colour of 3 or 4 numbers in 0..1 (alpha 1 when left out).
  bool Color(const json& value, const std::string& key, glm::vec4& out);
  /// A colour member.
  bool Color(const json& object, const std::string& key, const char* name, glm::vec4& out);
  /// A member naming a monster kind (not "None").
  bool Monster(const json& object, const std::string& key, const char* name, ::MonsterType& out);

  /// An array member of `minSize`..`maxSize` entries; `each(entry, entryKey, index)` reads each
  /// entry and returns false to stop.
  template <class Each>
  bool Array(const json& object, const std::string& key, const char* name, size_t minSize,
             size_t maxSize, Each each) {
    const json* list = Member(object, key, name);
    if (!list) return false;
    const std::string listKey = Join(key, name);
    if (!list->is_array()) return Fail(listKey, "expected an array");
    if (list->size() < minSize || list->size() > maxSize)
      return Fail(listKey, SizeProblem(list->size(), minSize, maxSize));
    // One buffer for every entry's key: a level lists hundreds of entries.
    std::string entryKey = listKey;
    for (size_t i = 0; i < list->size(); ++i) {
      entryKey.resize(listKey.size());
      entryKey += '[';
      entryKey += std::to_string(i);
      entryKey += ']';
      if (!each((*list)[i], entryKey, i)) return Fail(entryKey, "not valid");
    }
    return true;
  }
  /// An array member of whole numbers, each in `min`..`max`.
  bool IntList(const json& object, const std::string& key, const char* name, std::vector<int>& out,
               size_t minSize, size_t maxSize, int min, int max);
  /// An array member of finite numbers, each in `min`..`max`.
  bool FloatList(const json& object, const std::string& key, const char* name,
                 std::vector<float>& out, size_t minSize, size_t maxSize, float min, float max);
  /// An array member of points, each as `Vec3` reads it.
  bool PointList(const json& object, const std::string& key, const char* name,
                 std::vector<glm::vec3>& out, size_t minSize, size_t maxSize);

  /// The key path of member `name` below `key` ("(root)" stands for the document).
  static std::string Join(const std::string& key, const char* name);

 private:
  // Where a value stands: `key`, then member `name` of it when given, then entry `index` of that
  // when not negative. Written out only for a fault: reading a good file builds no key paths.
  struct Place {
    const std::string& key;
    const char* name = nullptr;
    int index = -1;
    std::string Text() const;
  };
  bool Fail(const Place& place, const std::string& problem);
  bool IntValue(const json& value, const Place& place, int& out, int min, int max);
  bool FloatValue(const json& value, const Place& place, float& out, float min, float max);
  bool Vec3Value(const json& value, const Place& place, glm::vec3& out, float limit);
  bool ColorValue(const json& value, const Place& place, glm::vec4& out);
  static std::string SizeProblem(size_t size, size_t minSize, size_t maxSize);

  std::string _file;
  std::string _error;
};

}  // namespace content
