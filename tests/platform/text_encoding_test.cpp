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

namespace {

// Paths on Windows go to UTF-16 and back: every well-formed text returns
// exactly, and a broken byte becomes one U+FFFD without taking its
// neighbours with it.
TEST(Utf8ToUtf16, ConvertsEveryLengthAndReplacesBrokenBytesOneByOne) {
  const struct {
    std::string in;
    std::u16string out;
    bool wellFormed;
  } cases[] = {
      {"C:\\Spiele \xC3\x84\\Z\xC3\xB6zez \xC3\x9Fpiel",
       u"C:\\Spiele \u00C4\\Z\u00F6zez \u00DFpiel", true},
      {"\xE2\x82\xAC \xEF\xBF\xBD", u"\u20AC \uFFFD", true},  // three bytes, U+FFFD itself
      {"\xF0\x9F\x8E\xAF.rec", u"\U0001F3AF.rec", true},      // four: a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFDb", false},                                      // no lead byte
      {"\xC3(", u"\uFFFD(", false},                              // a cut sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD", false},                      // an overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},            // a surrogate's own code
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // past U+10FFFF
      {"\xE2\x82", u"\uFFFD\uFFFD", false},                      // cut at the end
      {"", u"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Utf8ToUtf16(c.in), c.out) << c.in;
    if (c.wellFormed) {
      EXPECT_EQ(platform::Utf16ToUtf8(c.out), c.in) << "no round trip: " << c.in;
    }
  }
}

}  // namespace
