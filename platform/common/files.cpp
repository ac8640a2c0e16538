#include "platform/internal/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/internal/system_paths.h"
#include "platform/language.h"

namespace platform {

std::string NativePath(const char* name) {
  std::string path = name ? name : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

namespace {

#ifdef _WIN32
// Windows opens in text mode unless told otherwise, and a 0d 0a or 1a in a
// BMP or WAV would end the read short. It has no FIFO that could wait for a
// writer and no exec that could inherit the descriptor.
constexpr int kOpenFlags = O_RDONLY | O_BINARY;
#else
// Without O_NONBLOCK, opening a FIFO waits for a writer for ever.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

// Closes the descriptor when the read is over, however it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

bool ReadFully(int descriptor, std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Why the open failed. Windows refuses to open a folder (EACCES), which
// elsewhere opens and is then found to be no regular file.
std::string OpenFailure(const std::string& path) {
  const int openErrno = errno;
  struct stat status {};
  if (StatPath(path, status) == 0 && S_ISDIR(status.st_mode)) {
    return Said(GameTexts().notARegularFile);
  }
  return std::strerror(openErrno);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes,
                                                  std::string& failure) {
  const FileDescriptor file(OpenPath(path, kOpenFlags));
  if (file.Get() < 0) {
    failure = OpenFailure(path);
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) {
    failure = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    failure = Said(GameTexts().notARegularFile);
    return std::nullopt;
  }
  if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > maxBytes) {
    failure = Said(GameTexts().largerThanBytes, {std::to_string(maxBytes)});
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
  if (!ReadFully(file.Get(), bytes)) {
    failure = Said(GameTexts().notReadToItsEnd);
    return std::nullopt;
  }
  return bytes;
}

void ReportLoadFailure(const std::string& path, const std::string& failure) {
  const std::string line = "Zozez: " + Said(GameTexts().cannotLoad, {path, failure}) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

std::optional<uint16_t> ReadU16(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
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
