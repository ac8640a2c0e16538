#pragma once
// Reading the game's data files, which are outside input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The file system's path for a name written with backslashes as separators.
std::string NativePath(const char* name);

// The whole file, or nothing when it is missing, unreadable or larger than
// maxBytes (so a file never makes us allocate more than that).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes);

// Little-endian reads that check the bounds of `bytes`: nothing on overrun.
std::optional<uint16_t> ReadU16(const std::vector<uint8_t>& bytes, size_t offset);
std::optional<uint32_t> ReadU32(const std::vector<uint8_t>& bytes, size_t offset);
std::optional<int32_t> ReadI32(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace platform
