#pragma once
// A private X server (Xvfb) with a window manager, the built game in it, and
// the tools a person's hands and eyes stand in for: xdotool and a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace testsupport {

struct Rgb8 {
  int red, green, blue;
};

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  Rgb8 At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

class XSession {
 public:
  XSession(int width, int height) : width_(width), height_(height) {}
  ~XSession() {
    Stop(game_);
    Stop(windowManager_);
    Stop(server_);
  }

  // Starts Xvfb on a free display and openbox on it; false if either fails.
  bool Start() {
    for (int number = 90 + getpid() % 400; number < 1000; ++number) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
          std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
        continue;
      }
      display_ = ":" + std::to_string(number);
      const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
      server_ = Spawn({"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp"}, {}, "/dev/null");
      if (server_ > 0 && WaitUntil([&] { return Shell("xdpyinfo >/dev/null 2>&1 && echo up") == "up\n"; })) {
        break;
      }
      Stop(server_);
      server_ = -1;
    }
    if (server_ <= 0) return false;
    // openbox runs its startup command once it manages windows; a window
    // mapped before that may never be shown, and SDL would wait for it forever.
    const std::string ready = std::filesystem::temp_directory_path() /
                              ("zozez-wm-ready-" + std::to_string(getpid()));
    std::filesystem::remove(ready);
    windowManager_ = Spawn({"openbox", "--startup", "touch " + ready}, {{"DISPLAY", display_}},
                           "/dev/null");
    const bool managing = windowManager_ > 0 && WaitUntil([&] { return std::filesystem::exists(ready); });
    std::filesystem::remove(ready);
    return managing;
  }

  // Starts the built game in this session, with SDL's software renderer and
  // no sound device, its output in logPath.
  bool StartGame(const std::vector<std::string>& arguments, const std::string& logPath) {
    std::vector<std::string> argv = {ZOZEZ_GAME_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    game_ = Spawn(argv,
                  {{"DISPLAY", display_},
                   {"SDL_RENDER_DRIVER", "software"},
                   {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"LSAN_OPTIONS", "suppressions=" ZOZEZ_LSAN_SUPPRESSIONS}},
                  logPath);
    return game_ > 0;
  }

  pid_t Game() const { return game_; }
  void ForgetGame() { game_ = -1; }

  // The id of the visible window titled exactly "Zozez", or "" after 10 s.
  std::string FindGameWindow() {
    std::string id;
    WaitUntil([&] {
      id = Shell("xdotool search --onlyvisible --name '^Zozez$' 2>/dev/null | head -n 1");
      return !id.empty();
    });
    while (!id.empty() && (id.back() == '\n')) id.pop_back();
    return id;
  }

  // xdotool's `--shell` geometry as name=value pairs (X, Y, WIDTH, HEIGHT).
  std::map<std::string, int> Geometry(const std::string& window) {
    std::map<std::string, int> values;
    std::istringstream lines(Shell("xdotool getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(lines, line)) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return values;
  }

  Screenshot Capture() {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("zozez-shot-" + std::to_string(getpid()) + ".rgb");
    Shell("import -window root -depth 8 rgb:" + path);
    Screenshot shot{width_, height_, {}};
    std::ifstream file(path, std::ios::binary);
    shot.rgb.assign(std::istreambuf_iterator<char>(file), {});
    std::filesystem::remove(path);
    if (shot.rgb.size() != size_t(width_) * size_t(height_) * 3) shot.width = shot.height = 0;
    return shot;
  }

  // Saves a screenshot as PNG to look at.
  void SavePng(const std::string& path) { Shell("import -window root " + path); }

  std::string Shell(const std::string& command) {
    return testsupport::Capture("DISPLAY=" + display_ + " " + command);
  }

  template <typename Condition>
  static bool WaitUntil(Condition condition, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  int width_;
  int height_;
  std::string display_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  pid_t game_ = -1;
};

}  // namespace testsupport
