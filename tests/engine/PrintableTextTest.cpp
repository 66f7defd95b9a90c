#include "engine/io/PrintableText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(PrintableText, KeepsReadableUtf8AndEscapesEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain words 123", "plain words 123"},
      {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb2", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb2"},
      {"", ""},
      {"tab\tline\n", "tab\\x09line\\x0A"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\x5Cslash"},
      // C1 controls are well-formed UTF-8 but commands to many terminals.
      {"\xc2\x9b"
       "2J \xc2\x85",
       "\\xC2\\x9B2J \\xC2\\x85"},
      {"\xc2\xa0", "\xc2\xa0"},  // no-break space, the first character past them
      // Not UTF-8: a stray byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF.
      {"a\xff"
       "b",
       "a\\xFFb"},
      {"\xe2\x82", "\\xE2\\x82"},
      {"\xe2\x82x", "\\xE2\\x82x"},
      {"\xc0\xaf", "\\xC0\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\x80\xbf", "\\x80\\xBF"},
  };
  for (const auto& [bytes, printed] : cases) {
    SCOPED_TRACE(printed);
    EXPECT_EQ(engine::PrintableText(bytes), printed);
  }
}
