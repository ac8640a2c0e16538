// The page's entry: the data folder is packed into the page's file system at
// /data; the game runs there, and the page shows that it ended.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/entry.h"

EM_JS(void, ZozezShowEnded, (int status), { window.zozezPage.showEnded(status); });

namespace {

constexpr const char* kDataFolder = "/data";
constexpr int kShowNormal = 1;

}  // namespace

int main() {
  if (chdir(kDataFolder) != 0) {
    std::fprintf(stderr, "zozez: the page holds no data folder at %s\n", kDataFolder);
    ZozezShowEnded(1);
    return 1;
  }
  char emptyCommandLine[] = "";
  const int status = WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
  ZozezShowEnded(status);
  return status;
}
