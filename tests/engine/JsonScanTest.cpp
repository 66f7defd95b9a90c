/*
 * Checks a scan over JSON text that finds two things: the path of the first key repeated within
 * one object, and nesting deeper than a limit. Both come back in one JsonScan, with duplicateKey
 * empty when no repeat is reported.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/JsonScan.h"

using engine::ScanJson;

namespace {

TEST(JsonScan, TheFirstKeyGivenTwiceInOneObjectIsNamedByItsPath) {
  // A path joins keys with dots and gives array positions from 0, so levels[1].g[1].c lies in the
  // second element of both arrays. An empty key gives an empty path, which differs from no path at
  // all.
  const struct {
    const char* text;
    std::optional<std::string> path;
  } cases[] = {
      {R"({"a": 1, "b": 2})", std::nullopt},
      {R"({"a": 1, "a": 2})", "a"},
      {R"({"a": {"b": 1, "c": {"d": 1}, "b": [2]}})", "a.b"},
      {R"({"levels": [{"n": 1}, {"n": 2, "g": [{"c": 1}, {"c": 1, "c": 2}]}]})",
       "levels[1].g[1].c"},
      {R"([[1, 2], [3, {"x": 0, "x": 0}]])", "[1][1].x"},
      {R"({"": 1, "": 2})", ""},
      {R"({"a": 1, "b": {"a": 1}, "c": [{"a": 1}, {"a": 1}]})", std::nullopt},  // other objects
      {R"({"a": 1, "a": 2, "b": 1, "b": 2})", "a"},                             // the first
      {R"({"a": 1, "a": )", std::nullopt},  // the parse reports text that does not parse
      {R"({"a": 1e999, "a": 1})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::JsonScan scan = ScanJson(c.text);
    EXPECT_EQ(scan.duplicateKey, c.path);
    EXPECT_FALSE(scan.tooDeep);
  }
}

TEST(JsonScan, NestingBeyondTheLimitStopsTheScan) {
  auto nested = [](size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  // The default limit allows 64 levels; the 65th is too deep.
  EXPECT_FALSE(ScanJson(nested(64, "")).tooDeep);
  EXPECT_TRUE(ScanJson(nested(65, "")).tooDeep);
  EXPECT_TRUE(ScanJson(std::string(8u << 20, '[')).tooDeep) << "found before the text's end";
  EXPECT_FALSE(ScanJson(nested(3, "")).tooDeep);
  const engine::JsonScan objects = ScanJson(R"({"a": {"b": {"c": 1}}})", 3);
  EXPECT_FALSE(objects.tooDeep);
  // Three objects fill the limit of 3, so the empty array inside them is the fourth level.
  EXPECT_TRUE(ScanJson(R"({"a": {"b": {"c": []}}})", 3).tooDeep);
}

}  // namespace
