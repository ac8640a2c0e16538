// The executable's entry: reads the platform's options, moves to the data
// folder and runs the game.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShowNormal = 1;
constexpr const char* kUsage =
    "Usage: zozez [--window] [--data DIR] [--record FILE | --replay FILE | --timedemo FILE]\n"
    "  --window    play in a resizable window instead of fullscreen\n"
    "              (Alt+Enter or F11 switch at any time)\n"
    "  --data DIR  the folder holding GFX/, SFX/ and Crosshair2.cur\n"
    "  --help      show this text\n"
    "  --record FILE    record the game played into FILE\n"
    "  --replay FILE    replay a recorded game\n"
    "  --timedemo FILE  replay a recorded game as fast as possible and print\n"
    "                   the frames per second\n";

struct Options {
  bool windowed = false;
  bool help = false;
  std::optional<fs::path> dataDir;
  std::string error;
  std::string replayOption;  // --record, --replay or --timedemo
  std::string replayFile;
};

// --record FILE, --replay FILE, --timedemo FILE: true when arg is one of them.
bool ParseReplayOption(const std::string& arg, int& i, int argc, char** argv, Options& options) {
  if (arg != "--record" && arg != "--replay" && arg != "--timedemo") return false;
  if (i + 1 >= argc || !options.replayOption.empty()) {
    options.error = "incomplete or second recording option: " + arg;
  } else {
    options.replayOption = arg;
    options.replayFile = argv[++i];
  }
  return true;
}

// Opens the recording to write or read; false after a message on stderr.
bool StartReplayOption(const Options& options) {
  namespace replay = platform::replay;
  if (options.replayOption.empty()) return true;
  std::string error;
  const bool started = options.replayOption == "--record"
                           ? replay::StartRecording(options.replayFile, error)
                           : replay::StartReplay(options.replayFile, error);
  if (!started) std::fprintf(stderr, "zozez: %s\n", error.c_str());
  if (options.replayOption == "--timedemo") replay::UseFastClock();
  return started;
}

// Closes the recording; a timedemo prints its frames per second.
void FinishReplayOption(const Options& options, double seconds) {
  const int frames = platform::replay::FramesShown();
  if (!platform::replay::Finish()) {
    std::fprintf(stderr, "zozez: the recording %s could not be written completely\n",
                 options.replayFile.c_str());
  }
  if (options.replayOption != "--timedemo") return;
  std::printf("%d frames in %.3f s: %.1f frames per second\n", frames, seconds,
              seconds > 0 ? frames / seconds : 0.0);
}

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
    } else if (ParseReplayOption(arg, i, argc, argv, options)) {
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
  platform::sdl::SetStartWindowed(options.windowed);
  if (!StartReplayOption(options)) return 1;
  const auto started = std::chrono::steady_clock::now();
  char emptyCommandLine[] = "";
  const int status = WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
  FinishReplayOption(
      options, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return status;
}
