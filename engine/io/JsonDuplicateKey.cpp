#include "engine/io/JsonDuplicateKey.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Walks the parser's events, keeping the keys met in each open object and the place in each
// open array, so that the path of the first key met twice can be written out.
class DuplicateKeyFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  const std::optional<std::string>& Found() const { return _found; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    Level& level = _levels.back();
    level.member = name;
    if (!level.keys.insert(name).second && !_found) _found = Path();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    _found.reset();
    return false;
  }

 private:
  struct Level {
    bool object = false;
    std::set<std::string> keys;  // of an object
    std::string member;          // the object's current key
    long index = -1;             // the array's current entry
  };

  bool Value() {
    if (!_levels.empty() && !_levels.back().object) ++_levels.back().index;
    return true;
  }
  bool Open(bool object) {
    Value();
    _levels.push_back({object, {}, {}, -1});
    return true;
  }
  bool Close() {
    _levels.pop_back();
    return true;
  }
  std::string Path() const {
    std::string path;
    for (const Level& level : _levels) {
      if (level.object)
        path += (path.empty() ? "" : ".") + level.member;
      else
        path += "[" + std::to_string(level.index) + "]";
    }
    return path;
  }

  std::vector<Level> _levels;
  std::optional<std::string> _found;
};

}  // namespace

std::optional<std::string> FindDuplicateJsonKey(const std::string& text) {
  DuplicateKeyFinder finder;
  try {
    nlohmann::json::sax_parse(text, &finder);
  } catch (const std::exception&) {  // a number too large to hold, for example
    return std::nullopt;
  }
  return finder.Found();
}

}  // namespace engine
