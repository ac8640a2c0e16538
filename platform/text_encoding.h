#pragma once
#include <string>

namespace platform {

// The game's texts are Windows-1252 bytes; SDL and terminals want UTF-8.
std::string Windows1252ToUtf8(const std::string& text);

}  // namespace platform
