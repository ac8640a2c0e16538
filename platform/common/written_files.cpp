#include "platform/common/written_files.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstdio>

#include "platform/internal/system_paths.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32
namespace {

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

// Shared for deletion: a file still open can be removed, as elsewhere, when
// the game ends at once. Binary: text mode would write each "\n" as "\r\n".
// Windows has no O_NOFOLLOW (CREATE_NEW already refuses a link at the
// place), no exec that could inherit the descriptor (O_CLOEXEC) and no FIFO
// that could hold the open (O_NONBLOCK).
int CreateNewFile(const std::string& path) {
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  const int descriptor = _open_osfhandle(intptr_t(file), _O_WRONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(file);
    errno = EMFILE;
  }
  return descriptor;
}

int OpenDeviceForWriting(const std::string& path) { return OpenPath(path, O_WRONLY | O_BINARY); }

bool SyncToDisk(int descriptor) { return _commit(descriptor) == 0; }

// rename() refuses to replace a file on Windows.
bool MoveOver(const std::string& from, const std::string& to) {
  if (MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  errno = ErrnoOf(GetLastError());
  return false;
}

// A byte-range lock on the first byte: Windows releases it when the handle
// closes or the process ends, as flock is released elsewhere.
bool LockFirstByte(HANDLE file) {
  OVERLAPPED start{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start);
}

bool HoldExclusively(int descriptor) {
  return LockFirstByte(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

Holding HoldingOf(const std::string& path) {
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Holding::Unknown;
  const bool free = LockFirstByte(file);
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (free) return Holding::Free;
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Holding::Held
                                                                    : Holding::Unknown;
}

bool ProcessIsGone(long id) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id));
  if (process != nullptr) {
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
  }
  return GetLastError() == ERROR_INVALID_PARAMETER;
}
#else
int CreateNewFile(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Without O_NONBLOCK the open itself may wait for ever (a FIFO put at the
// place since it was looked at); the writes then wait as a file's do.
int OpenDeviceForWriting(const std::string& path) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

bool SyncToDisk(int descriptor) { return fsync(descriptor) == 0; }

bool MoveOver(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool HoldExclusively(int descriptor) { return flock(descriptor, LOCK_EX | LOCK_NB) == 0; }

// Opened without following a link and without waiting on a FIFO: only a file
// of ours is asked.
Holding HoldingOf(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Holding::Unknown;
  const bool free = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  const int error = errno;
  close(descriptor);
  if (free) return Holding::Free;
  return error == EWOULDBLOCK ? Holding::Held : Holding::Unknown;
}

bool ProcessIsGone(long id) { return id > 0 && kill(pid_t(id), 0) != 0 && errno == ESRCH; }
#endif

}  // namespace platform
