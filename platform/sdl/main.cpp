// The executable's entry: reads the platform's options, moves to the data
// folder and runs the game.
#include <algorithm>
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
#include "platform/sdl/sdl_mixer_library.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShowNormal = 1;
// The man page (dist/zozez.6) lists the same options; a test compares them.
constexpr const char* kUsage =
    "Usage: zozez [--window] [--data DIR] [--record FILE | --replay FILE | --timedemo FILE] "
    "[--help] [--version]\n"
    "  --window         play in a resizable window instead of fullscreen\n"
    "                   (Alt+Enter or F11 switch at any time)\n"
    "  --data DIR       the folder holding GFX/, SFX/ and Crosshair2.cur\n"
    "  --record FILE    record the game played into FILE\n"
    "  --replay FILE    replay a recorded game\n"
    "  --timedemo FILE  replay a recorded game as fast as possible and print\n"
    "                   the frames per second\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

struct Options {
  bool windowed = false;
  bool help = false;
  bool version = false;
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
    } else if (arg == "--version") {
      options.version = true;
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

void AddOnce(std::vector<fs::path>& dirs, const fs::path& dir) {
  const fs::path normal = dir.lexically_normal();
  if (std::find(dirs.begin(), dirs.end(), normal) == dirs.end()) dirs.push_back(normal);
}

// The configured install folder first, then the folders beside the executable:
// the build tree's data/ and the data of an install moved elsewhere (a DESTDIR).
std::vector<fs::path> CandidateDataDirs() {
  std::vector<fs::path> dirs;
  AddOnce(dirs, ZOZEZ_INSTALLED_DATA_DIR);
  if (char* base = SDL_GetBasePath()) {
    const fs::path exeDir = fs::path(base).parent_path();  // without the trailing slash
    SDL_free(base);
    for (const fs::path& dir : {exeDir, exeDir / "data", exeDir / ZOZEZ_DATA_DIR_FROM_BINARY,
                                exeDir / ".." / "share" / "zozez"})
      AddOnce(dirs, dir);
  }
  return dirs;
}

struct DataSearch {
  std::optional<fs::path> found;
  std::vector<fs::path> searched;
};

DataSearch FindDataDir(const Options& options) {
  DataSearch search;
  search.searched = options.dataDir ? std::vector<fs::path>{*options.dataDir} : CandidateDataDirs();
  for (const auto& dir : search.searched) {
    if (HoldsData(dir)) {
      search.found = dir;
      break;
    }
  }
  return search;
}

std::string Listed(const std::vector<fs::path>& dirs) {
  std::string list;
  for (const auto& dir : dirs) list += (list.empty() ? "" : ", ") + dir.string();
  return list;
}

void ReportMissingData(const Options& options, const DataSearch& search) {
  if (options.dataDir) {
    std::fprintf(stderr,
                 "zozez: --data %s: no GFX/ folder in it; name the folder that holds GFX/\n",
                 options.dataDir->c_str());
    return;
  }
  std::fprintf(stderr,
               "zozez: no data folder with GFX/ found; searched %s; name one with --data DIR\n",
               Listed(search.searched).c_str());
}

// Moves to the data folder; false, after saying why, when there is none.
bool EnterDataDir(const Options& options) {
  const DataSearch search = FindDataDir(options);
  std::error_code error;
  if (search.found && (fs::current_path(*search.found, error), !error)) return true;
  if (search.found) {
    std::fprintf(stderr, "zozez: cannot enter the data folder %s: %s\n", search.found->c_str(),
                 error.message().c_str());
  } else {
    ReportMissingData(options, search);
  }
  return false;
}

// Writes the usage or the version when asked for them or when the command line
// is wrong; the exit status, or nothing when the game is to start.
std::optional<int> AnswerWithoutPlaying(const Options& options) {
  if (!options.error.empty()) {
    std::fprintf(stderr, "zozez: %s\n", options.error.c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.help) std::fputs(kUsage, stdout);
  if (options.version) std::puts("zozez " ZOZEZ_VERSION);
  if (options.help || options.version) return 0;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  platform::sdl::CatchEndSignals();
  const Options options = ParseOptions(argc, argv);
  if (const auto status = AnswerWithoutPlaying(options)) return *status;
  if (!EnterDataDir(options)) return 1;
  if (!platform::sdl::StartVideo()) return 1;
  platform::sdl::SetStartWindowed(options.windowed);
  if (!StartReplayOption(options)) return 1;
  platform::sdl::StartLoadingMixer();
  const auto started = std::chrono::steady_clock::now();
  char emptyCommandLine[] = "";
  const int status = WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
  FinishReplayOption(
      options, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return status;
}
