// The executable's entry: reads the platform's options, moves to the data
// folder and runs the game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/sdl/sdl_internal.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShowNormal = 1;
constexpr const char* kUsage =
    "Usage: zozez [--window] [--data DIR]\n"
    "  --window    play in a resizable window instead of fullscreen\n"
    "              (Alt+Enter or F11 switch at any time)\n"
    "  --data DIR  the folder holding GFX/, SFX/ and Crosshair2.cur\n"
    "  --help      show this text\n";

struct Options {
  bool windowed = false;
  bool help = false;
  std::optional<fs::path> dataDir;
  std::string error;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      options.windowed = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--data" && i + 1 < argc) {
      options.dataDir = fs::path(argv[++i]);
    } else {
      options.error = "unknown or incomplete option: " + arg;
    }
  }
  return options;
}

bool HoldsData(const fs::path& dir) {
  std::error_code error;
  return fs::is_directory(dir / "GFX", error);
}

std::vector<fs::path> CandidateDataDirs() {
  std::vector<fs::path> dirs;
  if (char* base = SDL_GetBasePath()) {
    const fs::path exeDir(base);
    SDL_free(base);
    dirs = {exeDir, exeDir / "data", exeDir / ".." / "share" / "zozez"};
  }
  dirs.emplace_back(ZOZEZ_INSTALLED_DATA_DIR);
  return dirs;
}

std::optional<fs::path> FindDataDir(const Options& options) {
  if (options.dataDir) return HoldsData(*options.dataDir) ? options.dataDir : std::nullopt;
  for (const auto& dir : CandidateDataDirs()) {
    if (HoldsData(dir)) return dir;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  platform::sdl::CatchEndSignals();
  const Options options = ParseOptions(argc, argv);
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::fprintf(stderr, "zozez: %s\n", options.error.c_str());
    std::fputs(kUsage, options.help ? stdout : stderr);
    return options.help ? 0 : 2;
  }
  const auto dataDir = FindDataDir(options);
  std::error_code error;
  if (!dataDir || (fs::current_path(*dataDir, error), error)) {
    std::fprintf(stderr, "zozez: no data folder with GFX/ found; name one with --data DIR\n");
    return 1;
  }
  if (!platform::sdl::StartVideo()) return 1;
  platform::sdl::SetStartWindowed(options.windowed);
  char emptyCommandLine[] = "";
  return WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
}
