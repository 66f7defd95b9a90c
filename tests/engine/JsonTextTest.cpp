/*
 * Checks the writing of a string as a quoted JSON literal, either as a new string or appended to
 * an existing one. Expected texts are compared byte for byte, and a full JSON parser confirms that
 * the result reads back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/JsonText.h"

using engine::AppendJsonQuoted;
using engine::JsonQuote;

namespace {

TEST(JsonQuote, EscapesWhatJsonRequiresAndNothingElse) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  // The text with a zero byte is built with its length, 3, because a plain literal would end at
  // that byte. The byte 0x7f and non-ASCII text pass through unescaped.
  const Case cases[] = {
      {"Level 1", "\"Level 1\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
      {"two\nlines", "\"two\\nlines\""},
      {"\t\r\b\f", "\"\\t\\r\\b\\f\""},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
      {"/ 'single' {}:,[]", "\"/ 'single' {}:,[]\""},
      {"Grün \xF0\x9F\x91\xBE", "\"Grün \xF0\x9F\x91\xBE\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonQuote(c.text), c.quoted) << c.text;
  }
}

TEST(JsonQuote, EveryAsciiCharacterReadsBackAsItself) {
  std::string all;
  // Runs from 0 to 127, so the zero byte and the other control characters are included.
  for (int c = 0; c < 128; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(nlohmann::json::parse(JsonQuote(all)).get<std::string>(), all);
}

TEST(JsonQuote, AppendKeepsWhatIsAlreadyThere) {
  std::string text = "{";
  AppendJsonQuoted(text, "Level \"3\"");
  text += ':';
  AppendJsonQuoted(text, "D D0");
  text += '}';
  EXPECT_EQ(text, "{\"Level \\\"3\\\"\":\"D D0\"}");
  EXPECT_EQ(nlohmann::json::parse(text)["Level \"3\""], "D D0");
}

}  // namespace
