// Waits for the running program started from PROGRAM (its full path, in any
// letters) and ends with its exit status: the status of a program the shell
// started, as from a shortcut, which the starter cannot give (a shortcut's
// target is started by the shell link itself, without a handle for the
// caller). Prints "watching" once it holds the program, so that the caller
// may end it then. Status 255 when no such program runs.
// exit_status.exe PROGRAM
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kNoSuchProgram = 255;

std::wstring ImagePath(HANDLE process) {
  wchar_t path[32768];
  DWORD size = DWORD(std::size(path));
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) return L"";
  return std::wstring(path, size);
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// A handle to wait on the running process of that program, or nullptr.
HANDLE OpenRunning(const std::wstring& program) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  HANDLE found = nullptr;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && found == nullptr;
       more = Process32NextW(snapshot, &entry)) {
    const HANDLE process =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (process == nullptr) continue;
    if (SamePath(ImagePath(process), program)) {
      found = process;
    } else {
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
  return found;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 2) return 2;
  const HANDLE process = OpenRunning(arguments[1]);
  if (process == nullptr) return int(kNoSuchProgram);
  std::printf("watching\n");
  std::fflush(stdout);
  WaitForSingleObject(process, INFINITE);
  DWORD status = kNoSuchProgram;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  return int(status);
}
