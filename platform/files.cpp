/*
 * Reads whole files into memory and picks little-endian integers out of the bytes. Failures, from
 * a missing file to an offset past the end, come back as an empty optional.
 */
#include "platform/internal/files.h"

#include <fstream>

namespace platform {

std::string NativePath(const char* name) {
  std::string path = name ? name : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes) {
  // Opened at the end, so tellg gives the size, which is checked against maxBytes before memory is
  // allocated.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<uint16_t> ReadU16(const std::vector<uint8_t>& bytes, size_t offset) {
  // Subtracting from the size avoids offset + 2, which could wrap for a huge offset.
  if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
  // Low byte first: the bytes 34 12 (hex) give 0x1234.
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::optional<uint32_t> ReadU32(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
  return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

std::optional<int32_t> ReadI32(const std::vector<uint8_t>& bytes, size_t offset) {
  const auto value = ReadU32(bytes, offset);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

}  // namespace platform
