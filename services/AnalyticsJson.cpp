#include "services/AnalyticsJson.h"

namespace analytics_json {

std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string ObjectWithString(std::string_view name, std::string_view value) {
  return ObjectWithJson(name, Quote(value));
}

std::string ObjectWithJson(std::string_view name, std::string_view valueJson) {
  std::string out = "{";
  out += Quote(name);
  out += ':';
  out += valueJson;
  out += '}';
  return out;
}

}  // namespace analytics_json
