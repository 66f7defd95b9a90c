/*
 * Parses each text with the standard from_chars and with the strtod fallback, as float and then as
 * double, and compares error codes and, on success, the stop position and value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/io/FloatChars.h"

// The fallback must read exactly what the library's from_chars reads, and stop where it stops,
// so scripts and options mean the same in the browser build.
TEST(FloatCharsTest, TheFallbackAgreesWithFromChars) {
  // Several texts are ones strtod alone reads differently: it skips a leading space, accepts "+1"
  // and takes "0x10" as hexadecimal, where from_chars reads 0 and stops at the x. "1e40" is out of
  // range for float but not for double.
  const char* texts[] = {
      "0",    "1.5",          "-2.25", "1e3",          "1E-3", ".5",   "5.",    "+1",      " 1",
      "0x10", "abc",          "",      "1.5x",         "-",    "inf",  "-inf",  "nan",     "1e",
      "1e+",  "3.4028235e38", "1e-45", "0.1000000001", "1e40", "12 3", "1e-50", "-1e-320", "1e400"};
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const std::string s(text);
    const char* first = s.data();
    const char* last = s.data() + s.size();
    float expected = 7.f, actual = 7.f;
    const auto want = std::from_chars(first, last, expected);
    const auto got = engine::FloatFromCharsByStrtod(first, last, actual);
    EXPECT_EQ(got.ec, want.ec);
    if (want.ec == std::errc()) {
      EXPECT_EQ(got.ptr - first, want.ptr - first);
      // NaN is unequal to itself, so this skips the value check for "nan", where EXPECT_EQ would
      // fail.
      if (expected == expected) {
        EXPECT_EQ(actual, expected);
      }
    }
    double expectedD = 7.0, actualD = 7.0;
    const auto wantD = std::from_chars(first, last, expectedD);
    const auto gotD = engine::FloatFromCharsByStrtod(first, last, actualD);
    EXPECT_EQ(gotD.ec, wantD.ec);
    if (wantD.ec == std::errc()) {
      EXPECT_EQ(gotD.ptr - first, wantD.ptr - first);
      if (expectedD == expectedD) {
        EXPECT_EQ(actualD, expectedD);
      }
    }
  }
}
