// Little-endian byte packing shared by the file writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

using Bytes = std::vector<std::uint8_t>;

void PutU8(Bytes& out, unsigned value);
void PutU16(Bytes& out, unsigned value);
void PutU32(Bytes& out, std::uint32_t value);
void PutU32BigEndian(Bytes& out, std::uint32_t value);
void PutText(Bytes& out, const std::string& text);

std::uint32_t ReadU16(const Bytes& in, std::size_t at);
std::uint32_t ReadU32(const Bytes& in, std::size_t at);

// Writes the bytes, creating missing folders; false when the file cannot be written.
bool WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);

}  // namespace art
