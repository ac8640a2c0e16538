// The executable's entry: reads the platform's options, moves to the data
// folder and runs the game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entry.h"
#include "platform/internal/backend.h"
#include "platform/internal/language_choice.h"
#include "platform/internal/system_paths.h"
#include "platform/internal/text_encoding.h"
#include "platform/language.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_language.h"
#include "platform/sdl/sdl_mixer_library.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/start_up_failures.h"

namespace {

namespace fs = std::filesystem;
using platform::PathText;
using platform::Said;
using platform::SystemPath;
using platform::sdl::ShowStartUpFailure;
using platform::sdl::StartUpFailure;

constexpr int kShowNormal = 1;

const texts::TextTable& Texts() { return platform::GameTexts(); }

// The man page (dist/zozez.6) lists the same options; a test compares them.
std::string Usage() { return Said(Texts().usage); }

struct Options {
  bool windowed = false;
  bool help = false;
  bool version = false;
  std::optional<fs::path> dataDir;
  std::string error;
  std::string replayOption;  // --record, --replay or --timedemo
  std::string replayFile;
};

// The first mistake of the command line is the one reported.
void NoteError(Options& options, const std::string& error) {
  if (options.error.empty()) options.error = error;
}

using Arguments = std::vector<std::string>;

// The language of --language (the last one given), or else the system's:
// chosen before the command line is read, so that every message is in it.
void ChooseLanguage(const Arguments& arguments) {
  texts::Language language = platform::sdl::SystemLanguage();
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    texts::Language named;
    if (arguments[i] == "--language" && platform::LanguageOfOption(arguments[++i], named)) {
      language = named;
    }
  }
  platform::ChooseGameLanguage(language);
}

// --record FILE, --replay FILE, --timedemo FILE: true when arg is one of them.
bool ParseReplayOption(const std::string& arg, size_t& i, const Arguments& arguments,
                       Options& options) {
  if (arg != "--record" && arg != "--replay" && arg != "--timedemo") return false;
  if (i + 1 >= arguments.size()) {
    NoteError(options, Said(Texts().optionNeedsFile, {arg}));
  } else if (!options.replayOption.empty()) {
    NoteError(options, Said(Texts().replayOptionsExclude,
                            {options.replayOption + " " + options.replayFile,
                             arg + " " + arguments[i + 1]}));
    ++i;
  } else {
    options.replayOption = arg;
    options.replayFile = arguments[++i];
  }
  return true;
}

// FILE as given, from the folder the game was started in: the game moves to
// its data folder before it opens the recording.
void ResolveFromStartFolder(Options& options) {
  if (options.replayFile.empty()) return;
  options.replayFile = platform::sdl::AbsolutePath(options.replayFile);
}

// The game never writes into its data folder (for an installed game, a
// system folder; and --record GFX/Font.bmp would replace a picture).
bool RecordsOutsideData(const Options& options) {
  if (options.replayOption != "--record") return true;
  std::error_code error;
  const fs::path data = fs::current_path(error);
  if (error || !platform::sdl::LiesWithin(options.replayFile, data)) return true;
  platform::SayOnStderr(Said(Texts().recordsIntoData, {options.replayFile, PathText(data)}));
  ShowStartUpFailure(StartUpFailure::RecordingInsideData, options.replayFile);
  return false;
}

// Opens the recording to write or read; false after a message on stderr.
bool StartReplayOption(const Options& options) {
  namespace replay = platform::replay;
  if (options.replayOption.empty()) return true;
  if (!RecordsOutsideData(options)) return false;
  std::string error;
  const bool started = options.replayOption == "--record"
                           ? replay::StartRecording(options.replayFile, error)
                           : replay::StartReplay(options.replayFile, error);
  if (!started) {
    platform::SayOnStderr(error);
    ShowStartUpFailure(options.replayOption == "--record" ? StartUpFailure::RecordingNotStarted
                                                          : StartUpFailure::ReplayNotStarted,
                       options.replayFile);
  }
  if (options.replayOption == "--timedemo") replay::UseFastClock();
  return started;
}

// Completes the recording; a timedemo prints its frames per second. False
// when the recording could not be completed.
bool FinishReplayOption(const Options& options, double seconds) {
  namespace replay = platform::replay;
  const int frames = replay::FramesShown();
  const int64_t recorded = replay::RecordedFrames();
  std::string error;
  const bool completed = replay::Finish(error);
  if (!completed) {
    platform::SayOnStderr(Said(Texts().recordingIncomplete, {options.replayFile, error}));
  }
  if (options.replayOption != "--timedemo") return completed;
  // Scripts read this line: it stays the same in every language.
  const std::string early =
      frames < recorded ? " (ended early: " + std::to_string(recorded) + " frames recorded)" : "";
  std::printf("%d frames in %.3f s: %.1f frames per second%s\n", frames, seconds,
              seconds > 0 ? frames / seconds : 0.0, early.c_str());
  return completed;
}

Options ParseOptions(const Arguments& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--window") {
      options.windowed = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--data" && i + 1 < arguments.size()) {
      options.dataDir = SystemPath(arguments[++i]);
    } else if (arg == "--language" && i + 1 < arguments.size()) {
      texts::Language named;
      const std::string& value = arguments[++i];
      if (!platform::LanguageOfOption(value, named)) {
        NoteError(options, Said(Texts().unknownLanguage, {value}));
      }
    } else if (ParseReplayOption(arg, i, arguments, options)) {
    } else {
      NoteError(options, Said(Texts().unknownOption, {arg}));
    }
  }
  return options;
}

bool HoldsData(const fs::path& dir) {
  std::error_code error;
  return fs::is_directory(dir / "GFX", error);
}

// An empty folder (no configured install folder: Windows) is left out.
void AddOnce(std::vector<fs::path>& dirs, const fs::path& dir) {
  if (dir.empty()) return;
  const fs::path normal = dir.lexically_normal();
  if (std::find(dirs.begin(), dirs.end(), normal) == dirs.end()) dirs.push_back(normal);
}

// The configured install folder first, then the folders beside the executable:
// the build tree's data/ and the data of an install moved elsewhere (a DESTDIR).
std::vector<fs::path> CandidateDataDirs() {
  std::vector<fs::path> dirs;
  AddOnce(dirs, SystemPath(ZOZEZ_INSTALLED_DATA_DIR));
  // SDL's base path is UTF-8 on Windows, the system's bytes elsewhere.
  if (char* base = SDL_GetBasePath()) {
    const fs::path exeDir = SystemPath(base).parent_path();  // without the trailing slash
    SDL_free(base);
    for (const fs::path& dir :
         {exeDir, exeDir / "data", exeDir / SystemPath(ZOZEZ_DATA_DIR_FROM_BINARY),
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

std::string Listed(const std::vector<fs::path>& dirs, const std::string& separator) {
  std::string list;
  for (const auto& dir : dirs) list += (list.empty() ? "" : separator) + PathText(dir);
  return list;
}

void ReportMissingData(const Options& options, const DataSearch& search) {
  if (options.dataDir) {
    platform::SayOnStderr(Said(Texts().dataOptionWithoutGfx, {PathText(*options.dataDir)}));
  } else {
    platform::SayOnStderr(Said(Texts().noDataFolder, {Listed(search.searched, ", ")}));
  }
  ShowStartUpFailure(StartUpFailure::NoDataFolder, Listed(search.searched, "\n"));
}

// Moves to the data folder; false, after saying why, when there is none.
bool EnterDataDir(const Options& options) {
  const DataSearch search = FindDataDir(options);
  std::error_code error;
  if (search.found && (fs::current_path(*search.found, error), !error)) return true;
  if (search.found) {
    platform::SayOnStderr(
        Said(Texts().cannotEnterDataFolder, {PathText(*search.found), error.message()}));
    ShowStartUpFailure(StartUpFailure::DataFolderNotEntered, PathText(*search.found));
  } else {
    ReportMissingData(options, search);
  }
  return false;
}

// Writes the usage or the version when asked for them or when the command line
// is wrong; the exit status, or nothing when the game is to start.
std::optional<int> AnswerWithoutPlaying(const Options& options) {
  if (!options.error.empty()) {
    platform::SayOnStderr(options.error);
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  if (options.help) std::fputs(Usage().c_str(), stdout);
  if (options.version) std::puts("zozez " ZOZEZ_VERSION);  // read by scripts: in every language
  if (options.help || options.version) return 0;
  return std::nullopt;
}

// Everything before the game's entry. An end signal here ends the process
// at once (sdl_signals.cpp): nothing is shown yet, and an unfinished
// recording's file is removed. The exit status when the game is not to run.
std::optional<int> StartUp(Options& options) {
  const platform::sdl::BlockingWait startingUp;
  if (const auto status = AnswerWithoutPlaying(options)) return status;
  ResolveFromStartFolder(options);
  platform::OpenFrameDigests();
  if (!EnterDataDir(options)) return 1;
  if (!StartReplayOption(options)) return 1;
  if (!platform::sdl::StartVideo()) {
    ShowStartUpFailure(StartUpFailure::NoDisplay);
    platform::replay::Abandon();
    return 1;
  }
  platform::sdl::SetStartWindowed(options.windowed);
  platform::sdl::StartLoadingMixer();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  platform::sdl::CatchEndSignals();
  const Arguments arguments = platform::CommandLineArguments(argc, argv);
  ChooseLanguage(arguments);
  Options options = ParseOptions(arguments);
  if (const auto status = StartUp(options)) return *status;
  const auto started = std::chrono::steady_clock::now();
  char emptyCommandLine[] = "";
  const int status = WinMain(nullptr, nullptr, emptyCommandLine, kShowNormal);
  const bool completed = FinishReplayOption(
      options, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return status != 0 || completed ? status : 1;
}
