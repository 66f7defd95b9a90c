/*
 * Holds ParsePlainJson to the result of nlohmann's json::parse: a text it accepts must give the
 * same document, and a text it refuses must return false and leave the output as it was. Same
 * walks two documents together and stops at the first difference, which its AssertionResult
 * carries up through the recursion to the EXPECT_TRUE. Fixed texts cover both outcomes, and the
 * last test puts the .json files under MO_CONTENT_DIR through the same comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/PlainJson.h"

using nlohmann::json;

namespace {

// The same document down to each value's type: json's own == takes 1 and 1u and 1.0 as equal,
// which the readers do not (a whole number is checked with is_number_integer).
::testing::AssertionResult Same(const json& a, const json& b) {
  if (a.type() != b.type() || a.is_number_unsigned() != b.is_number_unsigned() ||
      a.is_number_float() != b.is_number_float())
    return ::testing::AssertionFailure() << a.dump() << " and " << b.dump() << " differ in type";
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "object sizes differ";
    for (auto it = a.begin(); it != a.end(); ++it) {
      // With equal sizes and unique keys, finding each key of a in b proves the key sets equal.
      // The check must come before b[it.key()], since operator[] on a const json may not be given
      // a missing key.
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no key " << it.key();
      if (auto r = Same(*it, b[it.key()]); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "array sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = Same(a[i], b[i]); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    // Bit for bit: the readers must see the very double the full parser makes.
    const double x = a.get<double>(), y = b.get<double>();
    // Comparing bytes tells 0.0 from -0.0, which == on doubles takes as equal.
    if (std::memcmp(&x, &y, sizeof x) != 0)
      return ::testing::AssertionFailure() << a.dump() << " != " << b.dump();
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << a.dump() << " != " << b.dump();
  return ::testing::AssertionSuccess();
}

// Nested(3) gives [[[]]]. The tests below expect 64 levels to pass under the default limit and 65
// to be refused.
std::string Nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') +
         std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

TEST(PlainJson, WhatItTakesIsTheDocumentTheFullParserBuildsTypesIncluded) {
  const std::string cases[] = {
      R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 1.5, "f": -2.25e-3, "g": 1E+2, "h": 0.1})",
      R"([123456789012345678, -123456789012345678, 1e308, 4.9e-324, 2.2250738585072014e-308])",
      R"([0.30000000000000004, 9007199254740993.0, 1.7976931348623157e308, 5e-1, 1e0])",
      R"({"s": "plain", "e": "q\" b\\ s\/ \b\f\n\r\t end", "": "", "x": [true, false, null]})",
      " \t\r\n{ \"nested\" : { \"deeper\" : [ [ ] , { } , [ { \"k\" : [ 1 ] } ] ] } } \n",
      "42",
      "\"text\"",
      "[]",
      Nested(64),
  };
  for (const std::string& text : cases) {
    json quick = "untouched";
    // ASSERT ends the test at the first refusal, since quick would then hold nothing worth
    // comparing.
    ASSERT_TRUE(engine::ParsePlainJson(text, quick)) << text;
    EXPECT_TRUE(Same(quick, json::parse(text))) << text;
  }
}

TEST(PlainJson, FaultsAndWhatItLeavesToTheFullParserLeaveTheDocumentUntouched) {
  const std::string cases[] = {
      // faults: the full parser names them
      "", "   ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1: 2}", "[1 2]", "01", "-", "1.", ".5",
      "1e", "1e+", "+1", "-x", "tru", "nul", "[true false]", "\"open", "\"bad \\x escape\"",
      "\"tab\tinside\"", "{} extra", "[] []", "/* no */ {}", "1e400", "-1e400", "[NaN]",
      // left over though the full parser may take them
      "\xEF\xBB\xBF{}", "\"\\u00e9\"", "\"caf\xC3\xA9\"", std::string("{}\0", 3),
      "1234567890123456789", "-1234567890123456789", "1e-400", "\"del \x7f\"",
      // a key given twice, nesting beyond the limit
      R"({"a": 1, "a": 2})", R"({"x": {"k": [1], "k": [2]}})", Nested(65)};
  for (const std::string& text : cases) {
    // A value put in beforehand exposes a partial write, such as the 1 of "[1,]" stored before the
    // fault is reached.
    json quick = "untouched";
    EXPECT_FALSE(engine::ParsePlainJson(text, quick)) << text;
    EXPECT_EQ(quick, "untouched") << text;
  }
  // The limit is the caller's.
  json quick;
  // With a limit of 4, five levels fail and four pass: the limit itself is still allowed.
  EXPECT_FALSE(engine::ParsePlainJson(Nested(5), quick, 4));
  EXPECT_TRUE(engine::ParsePlainJson(Nested(4), quick, 4));
}

TEST(PlainJson, EveryFileOfTheGamesContentTakesTheQuickPassUnchanged) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MO_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps line endings as they are on disk, so both parsers get the file's own
    // bytes. A file that fails to open gives empty text, which the quick parser refuses, so it
    // fails the test instead of being passed over.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json quick;
    ASSERT_TRUE(engine::ParsePlainJson(text.str(), quick)) << entry.path();
    EXPECT_TRUE(Same(quick, json::parse(text.str()))) << entry.path();
    ++files;
  }
  // Without a lower bound the test would pass on a directory with no .json files, where the loop
  // compares nothing.
  EXPECT_GE(files, 10);
}
