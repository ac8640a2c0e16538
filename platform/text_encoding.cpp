/*
 * Turns Windows-1252 text into UTF-8 one byte at a time: CodePoint maps the byte to a code point
 * and AppendUtf8 writes that as one to three bytes.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Stands in for bytes the code page leaves undefined, so no input fails; it comes out as EF BF BD.
constexpr char32_t kReplacement = 0xFFFD;

// Three bytes are enough, since no code point from CodePoint exceeds 0xFFFD. Byte 0xE9 keeps its
// value and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char32_t CodePoint(uint8_t byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t code = kHighControls[byte - 0x80];
  return code ? code : kReplacement;
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) AppendUtf8(out, CodePoint(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace platform
