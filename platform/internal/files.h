#pragma once
// Reading the game's data files, which are outside input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/language.h"

namespace platform {

// The file system's path for a name written with backslashes as separators.
std::string NativePath(const char* name);

// The whole file, or nothing when it is missing, unreadable, not a regular
// file (a FIFO, device or folder is never waited on) or larger than maxBytes
// (so a file never makes us allocate more than that); then `failure` says why.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes,
                                                  std::string& failure);

// Writes one line to stderr: the data file that could not be loaded and why.
void ReportLoadFailure(const std::string& path, const std::string& failure);

// Runs a loader's steps, `load(failure)`, which give an empty result (null,
// nothing) on failure and say why in `failure`. Nothing escapes: an
// exception (bad_alloc among them) is a failure too. Every failure is
// reported with ReportLoadFailure.
template <typename Load>
auto LoadReportingFailure(const std::string& path, Load load) {
  std::string failure;
  decltype(load(failure)) loaded{};
  try {
    loaded = load(failure);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!loaded) {
    ReportLoadFailure(path, failure.empty() ? Said(GameTexts().unknownFailure) : failure);
  }
  return loaded;
}

// Little-endian reads that check the bounds of `bytes`: nothing on overrun.
std::optional<uint16_t> ReadU16(const std::vector<uint8_t>& bytes, size_t offset);
std::optional<uint32_t> ReadU32(const std::vector<uint8_t>& bytes, size_t offset);
std::optional<int32_t> ReadI32(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace platform
