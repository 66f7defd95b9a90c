#include "engine/io/JsonScan.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Walks the parser's events, keeping the keys met in each open object and the place in each
// open array, so that the path of the first key met twice can be written out; stops at the
// depth limit, so that its memory stays bounded.
class Scanner : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Scanner(size_t maxDepth) : _maxDepth(maxDepth) {}
  JsonScan& Result() { return _scan; }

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
    if (!level.keys.insert(name).second && !_scan.duplicateKey) _scan.duplicateKey = Path();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    _scan.duplicateKey.reset();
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
    if (_levels.size() >= _maxDepth) {
      _scan.tooDeep = true;
      return false;  // stops the scan
    }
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

  size_t _maxDepth;
  std::vector<Level> _levels;
  JsonScan _scan;
};

}  // namespace

JsonScan ScanJson(const std::string& text, size_t maxDepth) {
  Scanner scanner(maxDepth);
  try {
    nlohmann::json::sax_parse(text, &scanner);
  } catch (const std::exception&) {  // a number too large to hold, for example
    scanner.Result().duplicateKey.reset();
  }
  return scanner.Result();
}

}  // namespace engine
