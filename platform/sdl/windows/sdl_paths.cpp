// On Windows every path is UTF-16: it goes out through the wide calls, and a
// folder is told apart by the file system's own identity for it (volume and
// file index), which no spelling of its name changes: the case of its
// letters, an 8.3 short name, a \\?\ form, a link.
#include "platform/sdl/sdl_paths.h"

#include <windows.h>

#include <optional>

#include "platform/internal/system_paths.h"

namespace platform::sdl {
namespace {

// Closes the handle however the caller leaves.
class OpenedFile {
 public:
  explicit OpenedFile(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~OpenedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

struct Identity {
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::wstring& path) {
  const OpenedFile file(path);
  BY_HANDLE_FILE_INFORMATION information;
  if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
  return Identity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                  information.nFileIndexLow};
}

// The path with its last step taken off: "C:\\a" of "C:\\a\\b", "C:\\" of
// "C:\\a"; empty at a drive's root, and past the \\?\\ of a \\?\\ form.
std::wstring ParentOf(const std::wstring& path) {
  const size_t end = path.find_last_not_of(L'\\');
  const size_t separator = end == std::wstring::npos ? end : path.find_last_of(L'\\', end);
  if (separator == std::wstring::npos) return L"";
  std::wstring parent = path.substr(0, separator);
  if (!parent.empty() && parent.back() == L':') parent += L'\\';
  const bool beyondTheRoots = parent.empty() || parent == L"\\" || parent.back() == L'?';
  return beyondTheRoots ? L"" : parent;
}

// The file system's own path of the folder (every link resolved), or the
// path as it is when it cannot be opened.
std::wstring FinalPath(const std::wstring& folder) {
  const OpenedFile file(folder);
  if (!file.IsOpen()) return folder;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(file.Get(), final.data(), DWORD(final.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return folder;
    if (length < final.size()) return final.substr(0, length);
    final.resize(length);
  }
}

// The nearest folder at or above `folder` that exists, resolved; empty when
// none does.
std::wstring NearestFolder(std::wstring folder) {
  while (!folder.empty() && !IdentityOf(folder)) folder = ParentOf(folder);
  return folder.empty() ? folder : FinalPath(folder);
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  return length == 0 || length >= size ? path : full.substr(0, length);
}

}  // namespace

// As Windows takes a path it opens: from the working folder (or the drive's
// own), "/" as "\", a \\?\ form as it stands.
std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  return PathText(FullPath(SystemPath(path).native()));
}

bool LiesWithin(const std::string& place, const std::filesystem::path& folder) {
  const std::optional<Identity> folderIdentity = IdentityOf(folder.native());
  if (!folderIdentity) return false;
  const std::wstring placeFolder = ParentOf(FullPath(SystemPath(place).native()));
  for (std::wstring step = NearestFolder(placeFolder); !step.empty(); step = ParentOf(step)) {
    if (IdentityOf(step) == folderIdentity) return true;
  }
  return false;
}

}  // namespace platform::sdl
