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

}  // namespace
