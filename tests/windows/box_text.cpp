// Prints, in UTF-8, one a line, the texts of the windows inside the top-level
// window captioned CAPTION: what a message box says, read from outside the
// game under wine. Status 1 when no such window is open.
// box_text.exe CAPTION
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kAnswerWithinMs = 2000;

std::string Utf8(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

// WM_GETTEXT, which reaches a window of another process.
BOOL CALLBACK PrintText(HWND window, LPARAM) {
  wchar_t text[4096] = L"";
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, kAnswerWithinMs, &length);
  if (length > 0) std::printf("%s\n", Utf8(std::wstring(text, length)).c_str());
  return TRUE;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 2) return 2;
  const HWND box = FindWindowW(nullptr, arguments[1]);
  if (box == nullptr) return 1;
  EnumChildWindows(box, PrintText, 0);
  return 0;
}
