/*
 * Appends numbers to a byte vector, reads them back at an offset, and moves whole vectors to and
 * from disk. The wider writers are built on PutU8, whose mask keeps just the low byte.
 */
#include "byte_writer.h"

#include <fstream>
#include <iterator>

namespace art {

void PutU8(Bytes& out, unsigned value) { out.push_back(static_cast<std::uint8_t>(value & 0xFFu)); }

void PutU16(Bytes& out, unsigned value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}

void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFFu);
  PutU16(out, value >> 16);
}

void PutU32BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) PutU8(out, value >> shift);
}

void PutText(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

std::uint32_t ReadU16(const Bytes& in, std::size_t at) {
  // A read past the end gives 0, the same as a stored zero; a caller must check the size to tell
  // them apart.
  if (at + 2 > in.size()) return 0;
  return static_cast<std::uint32_t>(in[at] | in[at + 1] << 8);
}

std::uint32_t ReadU32(const Bytes& in, std::size_t at) {
  if (at + 4 > in.size()) return 0;
  return ReadU16(in, at) | ReadU16(in, at + 2) << 16;
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::error_code error;
  // A folder that could not be made shows up as a failed stream in the return value.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

Bytes ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives empty bytes, like an empty file.
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace art
