#include "engine/io/PlainJson.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "engine/io/FloatChars.h"

namespace engine {
namespace {

using nlohmann::json;

// A recursive descent over the text that gives up (returns false) at the first byte it does
// not vouch for; it never reports, so it needs no positions or token text.
class PlainParser {
 public:
  PlainParser(std::string_view text, size_t maxDepth)
      : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return _at == _end;
  }

 private:
  void SkipSpace() {
    while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
  }

  bool Value(json& out, size_t depth) {
    if (_at == _end) return false;
    switch (*_at) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        return Word("true", json(true), out);
      case 'f':
        return Word("false", json(false), out);
      case 'n':
        return Word("null", json(nullptr), out);
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word, json value, json& out) {
    if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
      return false;
    _at += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(json& out, size_t depth) {
    if (depth > _maxDepth) return false;
    ++_at;  // '{'
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    SkipSpace();
    if (_at < _end && *_at == '}') {
      ++_at;
      return true;
    }
    for (;;) {
      SkipSpace();
      std::string key;
      if (_at == _end || *_at != '"' || !String(key)) return false;
      SkipSpace();
      if (_at == _end || *_at != ':') return false;
      ++_at;
      SkipSpace();
      // A key given twice is left to the full reading, which names it.
      const auto [slot, fresh] = members.emplace(std::move(key), json());
      if (!fresh || !Value(slot->second, depth)) return false;
      SkipSpace();
      if (_at == _end) return false;
      if (*_at == '}') {
        ++_at;
        return true;
      }
      if (*_at++ != ',') return false;
    }
  }

  bool Array(json& out, size_t depth) {
    if (depth > _maxDepth) return false;
    ++_at;  // '['
    out = json::array();
    auto& entries = out.get_ref<json::array_t&>();
    SkipSpace();
    if (_at < _end && *_at == ']') {
      ++_at;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (!Value(entries.emplace_back(), depth)) return false;
      SkipSpace();
      if (_at == _end) return false;
      if (*_at == ']') {
        ++_at;
        return true;
      }
      if (*_at++ != ',') return false;
    }
  }

  bool String(std::string& out) {
    ++_at;  // '"'
    const char* run = _at;
    for (;;) {
      if (_at == _end) return false;
      const unsigned char c = static_cast<unsigned char>(*_at);
      if (c == '"') break;
      if (c < 0x20 || c > 0x7e) return false;  // control bytes are faults; the rest is left over
      if (c != '\\') {
        ++_at;
        continue;
      }
      out.append(run, _at);
      if (++_at == _end) return false;
      switch (*_at) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;  // \u and faults
      }
      run = ++_at;
    }
    out.append(run, _at);
    ++_at;  // '"'
    return true;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // JSON's grammar exactly: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(json& out) {
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) ++_at;
    if (_at == _end || !Digit(*_at)) return false;
    if (*_at == '0') {
      ++_at;
    } else {
      while (_at < _end && Digit(*_at)) ++_at;
    }
    const char* wholeEnd = _at;
    bool whole = true;
    if (_at < _end && *_at == '.') {
      whole = false;
      if (++_at == _end || !Digit(*_at)) return false;
      while (_at < _end && Digit(*_at)) ++_at;
    }
    if (_at < _end && (*_at == 'e' || *_at == 'E')) {
      whole = false;
      ++_at;
      if (_at < _end && (*_at == '+' || *_at == '-')) ++_at;
      if (_at == _end || !Digit(*_at)) return false;
      while (_at < _end && Digit(*_at)) ++_at;
    }
    if (whole) {
      const char* digits = start + (negative ? 1 : 0);
      // Up to 18 digits fit either type; longer ones may turn into doubles, left over.
      if (wholeEnd - digits > 18) return false;
      uint64_t v = 0;
      for (const char* p = digits; p < wholeEnd; ++p) v = v * 10 + static_cast<uint64_t>(*p - '0');
      // As the full parser types them: signed only when written with a minus.
      if (negative)
        out = static_cast<json::number_integer_t>(-static_cast<int64_t>(v));
      else
        out = static_cast<json::number_unsigned_t>(v);
      return true;
    }
    // Correctly rounded, as the full parser's strtod is (the browser build reads by strtod
    // itself). Beyond a double's range (too large is a fault, too small the full parser rounds)
    // it is left over.
    double v = 0.0;
    const auto [end, ec] = FloatFromChars(start, _at, v);
    if (ec != std::errc() || end != _at) return false;
    out = static_cast<json::number_float_t>(v);
    return true;
  }

  const char* _at;
  const char* _end;
  size_t _maxDepth;
};

}  // namespace

bool ParsePlainJson(std::string_view text, json& out, size_t maxDepth) {
  json root;
  if (!PlainParser(text, maxDepth).Document(root)) return false;
  out = std::move(root);
  return true;
}

}  // namespace engine
