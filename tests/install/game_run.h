#pragma once
// Runs the built game (or a copy of it) with no display to show a window on,
// and keeps what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr together
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string line;
    for (char c : output) {
      if (c != '\n') {
        line += c;
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
};

// What a shell command printed and its exit status.
inline GameRun RunShell(const std::string& command) {
  GameRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// The locale the option tests run the game in: English, whatever the
// machine's, so that they read the messages they check.
inline constexpr const char* kEnglishLocale = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8";

// The shell command that starts `game` in `workingDir`. SDL is given a video
// driver that does not exist, so a game that found its data ends at once;
// with no display named, no failure's box waits for an OK.
inline std::string GameCommand(const std::string& game, const std::string& arguments,
                               const std::string& workingDir,
                               const std::string& locale = kEnglishLocale) {
  return "cd '" + workingDir + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + locale +
         " SDL_VIDEODRIVER=none-such '" + game + "' " +
         arguments;
}

// `arguments` are passed through the shell as they are.
inline GameRun RunGame(const std::string& game, const std::string& arguments,
                       const std::string& workingDir = "/") {
  return RunShell(GameCommand(game, arguments, workingDir) + " 2>&1");
}

// The same run with standard output and standard error kept apart.
struct GameRunApart {
  int status = -1;
  std::string out;
  std::string err;
};

inline GameRunApart RunGameApart(const std::string& game, const std::string& arguments) {
  const std::string errPath =
      std::filesystem::temp_directory_path() / ("zozez-stderr-" + std::to_string(::getpid()));
  const GameRun run = RunShell(GameCommand(game, arguments, "/") + " 2>'" + errPath + "'");
  GameRunApart apart{run.status, run.output, {}};
  if (FILE* file = std::fopen(errPath.c_str(), "r")) {
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      apart.err.append(buffer, n);
    std::fclose(file);
  }
  std::filesystem::remove(errPath);
  return apart;
}

inline std::filesystem::path ScratchFolder(const std::string& name) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zozez-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testsupport
