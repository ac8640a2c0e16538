#pragma once
// The game's texts are Windows-1252 bytes; SDL, terminals and the file system
// want UTF-8, and the audio loader takes UTF-16 names.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-16 unit of a byte. The five bytes the code page leaves undefined map
// to the control character of the same value, as Windows does.
char16_t Windows1252ToUtf16(uint8_t byte);
// The byte of a UTF-16 unit; '?' for a character the code page lacks.
char Utf16ToWindows1252(char16_t unit);

std::string Windows1252ToUtf8(const std::string& text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);
// Each byte that starts no well-formed UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The text for one line of a log: control characters (below 0x20, and 0x7F)
// written as \n, \r, \t or \xHH, so a name from outside cannot start a line.
std::string EscapeControlCharacters(std::string_view text);
// Writes "zozez: " and the message to stderr as one line, escaped as above.
void SayOnStderr(std::string_view message);

}  // namespace platform
