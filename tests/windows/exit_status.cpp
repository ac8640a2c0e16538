// The exit status of a program, for tests under wine, which cannot give it
// themselves:
//   exit_status.exe --of-running PROGRAM
//     waits for the running program started from PROGRAM (its full path, in
//     any letters), as one the shell started from a shortcut (the shell link
//     starts its target itself, without a handle for the caller). Prints
//     "watching" once it holds the program, so that the caller may end it
//     then.
//   exit_status.exe --run COMMAND_LINE
//     runs the command line as written, as Windows and package managers run
//     an installed program's uninstall command (a Linux caller's arguments
//     pass wine's quoting, cmd /c would take the quotes as part of a name),
//     and waits for it.
// Ends with the program's status; 255 when there is none to wait for.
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

// CreateProcessW may write into the command line.
HANDLE Run(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return nullptr;
  }
  CloseHandle(started.hThread);
  return started.hProcess;
}

int StatusOf(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD status = kNoSuchProgram;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  return int(status);
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 2;
  const std::wstring mode = arguments[1];
  HANDLE process = nullptr;
  if (mode == L"--of-running") {
    process = OpenRunning(arguments[2]);
    if (process != nullptr) std::printf("watching\n");
  } else if (mode == L"--run") {
    process = Run(arguments[2]);
  } else {
    return 2;
  }
  std::fflush(stdout);
  if (process == nullptr) return int(kNoSuchProgram);
  return StatusOf(process);
}
