/*
 * Lets the rest of the program hold paths and arguments as UTF-8 strings on every platform. On
 * Windows each call converts to UTF-16 and uses the wide system function; elsewhere the bytes go
 * to the POSIX call unchanged.
 */
#include "platform/internal/system_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/internal/text_encoding.h"
#endif

namespace platform {

#ifdef _WIN32
// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::filesystem::path SystemPath(const std::string& text) {
  // Malformed UTF-8 becomes U+FFFD here, so such a name reaches the system altered rather than
  // being refused.
  const std::u16string wide = Utf8ToUtf16(text);
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::vector<std::string> CommandLineArguments(int, char**) {
  int count = 0;
  // The parameters are ignored because narrow arguments have already lost characters outside the
  // process code page. Index 0, the program's name, is skipped, and a null result gives an empty
  // list.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(PathText(wide[i]));
  LocalFree(wide);
  return arguments;
}

int OpenPath(const std::string& path, int flags, int mode) {
  return _wopen(SystemPath(path).c_str(), flags, mode);
}

int StatPath(const std::string& path, struct stat& status) {
  return wstat(SystemPath(path).c_str(), &status);
}

int AccessPath(const std::string& path, int mode) {
  return _waccess(SystemPath(path).c_str(), mode);
}

// Into a buffer of its own: a console's end event may come while the main
// thread holds the heap's lock.
int RemovePath(const char* path) {
  wchar_t wide[MAX_PATH * 8];
  // The length -1 makes the call convert the terminating zero as well, so wide is ready for use. A
  // result of 0 means failure, a path longer than the buffer included; all failures are reported
  // as ENAMETOOLONG.
  if (MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, int(std::size(wide))) == 0) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return _wunlink(wide);
}
#else
std::filesystem::path SystemPath(const std::string& text) { return std::filesystem::path(text); }

std::string PathText(const std::filesystem::path& path) { return path.native(); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 both ends are argv, so the range is empty instead of running backwards.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

int OpenPath(const std::string& path, int flags, int mode) {
  return open(path.c_str(), flags, mode);
}

int StatPath(const std::string& path, struct stat& status) { return stat(path.c_str(), &status); }

int AccessPath(const std::string& path, int mode) { return access(path.c_str(), mode); }

int RemovePath(const char* path) { return unlink(path); }
#endif

}  // namespace platform
