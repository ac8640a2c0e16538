#include "platform/internal/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252ToUtf8, ConvertsEveryKindOfByte) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Fehler", "Fehler"},
      {"prim\xE4ren Oberfl\xE4"
       "che",
       "prim\xC3\xA4ren Oberfl\xC3\xA4"
       "che"},
      {"\xDF\xFC\xFF", "\xC3\x9F\xC3\xBC\xC3\xBF"},  // sharp s, u umlaut, y umlaut
      {"\x80", "\xE2\x82\xAC"},                      // euro sign
      {"\x99\xA9", "\xE2\x84\xA2\xC2\xA9"},          // trade mark, copyright
      {"\x81", "\xC2\x81"},                          // undefined: the control character
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Windows1252ToUtf8(c.in), c.out) << c.in;
}

// A name from the command line or a file cannot start a line of a log of
// its own; what is printable, UTF-8 among it, stays as it is.
TEST(EscapeControlCharacters, WritesEveryControlCharacterVisibly) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"build/data\nzozez: forged", "build/data\\nzozez: forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \\ back",
       "Gr\xC3\xBC\xC3\x9F"
       "e \\ back"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::EscapeControlCharacters(c.in), c.out) << c.out;
}

}  // namespace
