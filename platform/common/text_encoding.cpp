/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and prints messages on stderr as single
 * lines. The UTF conversions go through whole code points: a decoder checks the input and an
 * Append function encodes the result. Malformed input never stops a conversion; it turns into
 * U+FFFD, and a character that Windows-1252 lacks turns into a question mark.
 */
#include "platform/internal/text_encoding.h"

#include <array>
#include <cstdio>
#include <optional>

namespace platform {
namespace {

// UTF-16 of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kUnmappable = '?';
constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is no surrogate; callers see to that. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // The 20 bits left after subtracting 0x10000 are split in halves: U+1F600 leaves 0xF600, which
    // gives D83D and DE00.
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

// The length of the UTF-8 sequence a lead byte starts, 0 for no lead byte.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and F5 upwards only codes past U+10FFFF, so they
  // count as no lead byte, like the continuation bytes 80 to BF.
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// The code of the well-formed sequence at text[at] of that length; nothing
// for overlong forms, surrogates, codes past U+10FFFF and cut sequences.
std::optional<char32_t> DecodeSequence(std::string_view text, size_t at, size_t length) {
  constexpr char32_t kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // Both tables are indexed by sequence length. The smallest code per length exposes overlong
  // forms: E0 80 80 decodes to 0, below 0x800, and is refused.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t code = static_cast<unsigned char>(text[at]) & kLeadMasks[length];
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code < 0xE000;
  if (code < kSmallest[length] || surrogate || code > 0x10FFFF) return std::nullopt;
  return code;
}

}  // namespace

char16_t Windows1252ToUtf16(uint8_t byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  // The five bytes without a character, such as 0x81, map to the code of the same number, so every
  // byte survives the way to UTF-16 and back.
  return kHighBytes[byte - 0x80];
}

char Utf16ToWindows1252(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) return static_cast<char>(unit);
  for (size_t i = 0; i < kHighBytes.size(); ++i) {
    if (kHighBytes[i] == unit) return static_cast<char>(0x80 + i);
  }
  return kUnmappable;
}

std::string Windows1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // The cast comes first because char may be signed, and a negative value would not give the
  // byte's number.
  for (const char c : text) AppendUtf8(out, Windows1252ToUtf16(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // The increment consumes the low half as well: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
      // which is U+1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
    } else {
      // A surrogate without its partner has no valid UTF-8 form.
      AppendUtf8(out, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : char32_t(c));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    const std::optional<char32_t> code = DecodeSequence(text, i, length);
    AppendUtf16(out, code.value_or(kReplacement));
    // After a bad sequence only one byte is skipped, so valid text right behind it is kept: E2 82
    // 41 gives two U+FFFD and then "A". It also guarantees progress when the length is 0.
    i += code ? length : 1;
  }
  return out;
}

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Escape, 0x1B, becomes \x1B. Bytes from 0x80 up pass unchanged, which keeps UTF-8 intact,
      // and so does a backslash, so the result cannot be decoded back with certainty.
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      out += c;
    }
  }
  return out;
}

void SayOnStderr(std::string_view message) {
  // A zero byte inside the message has become \x00 by now, so %s does not stop early.
  std::fprintf(stderr, "zozez: %s\n", EscapeControlCharacters(message).c_str());
  std::fflush(stderr);
}

}  // namespace platform
