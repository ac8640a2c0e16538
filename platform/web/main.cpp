// The page's entry: the data folder is packed into the page's file system at
// /data; the game runs there, and the page shows that it ended.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/entry.h"
#include "platform/internal/language_choice.h"
#include "platform/language.h"

EM_JS(void, ZozezShowEnded, (int status), { window.zozezPage.showEnded(status); });
// Whether the page chose the language of that code (?lang=, or the browser's list).
EM_JS(int, ZozezPageSpeaks, (const char* code),
      { return window.zozezPage.language === UTF8ToString(code) ? 1 : 0; });

namespace {

constexpr const char* kDataFolder = "/data";
constexpr int kShowNormal = 1;

// The game speaks the page's language, so the page and the game never differ.
texts::Language PageLanguage() {
  for (const texts::Language language : texts::kLanguages) {
    if (ZozezPageSpeaks(texts::TextsIn(language).code)) return language;
  }
  return texts::Language::German;
}

}  // namespace

int main() {
  platform::ChooseGameLanguage(PageLanguage());
  if (chdir(kDataFolder) != 0) {
    std::fprintf(stderr, "zozez: %s\n",
                 platform::Said(platform::GameTexts().pageHoldsNoData, {kDataFolder}).c_str());
    ZozezShowEnded(1);
    return 1;
  }
  char emptyCommandLine[] = "";
  const int status = WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
  ZozezShowEnded(status);
  return status;
}
