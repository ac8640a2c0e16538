#pragma once
// A private X server (Xvfb) with a window manager, the built game in it, and
// the tools a person's hands and eyes stand in for: xdotool and a screenshot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace testsupport {

struct Rgb8 {
  int red, green, blue;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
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

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 3;

// Whether the session runs a window manager: openbox, or none (a bare X
// server, where nobody answers a window's request to go fullscreen).
enum class WindowManager { Openbox, None };
inline void PrintTo(WindowManager manager, std::ostream* out) {
  *out << (manager == WindowManager::None ? "no window manager" : "openbox");
}

class XSession {
 public:
  XSession(int width, int height, WindowManager manager = WindowManager::Openbox)
      : width_(width), height_(height), manager_(manager) {}
  ~XSession() {
    for (pid_t client : clients_) Stop(client);
    Stop(game_);
    Stop(windowManager_);
    EndServer();
  }

  // Starts Xvfb on a free display and the window manager on it; false if
  // either fails.
  bool Start() {
    for (int number = 90 + getpid() % 400; number < 1000; ++number) {
      if (DisplayInUse(number)) continue;
      display_ = ":" + std::to_string(number);
      const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
      server_ =
          Spawn({"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp"}, {}, "/dev/null");
      if (server_ > 0 &&
          WaitUntil([&] { return Shell("xdpyinfo >/dev/null 2>&1 && echo up") == "up\n"; })) {
        break;
      }
      EndServer();
    }
    if (server_ <= 0) return false;
    if (manager_ == WindowManager::None) return true;
    // openbox runs its startup command once it manages windows; a window
    // mapped before that may never be shown, and SDL would wait for it forever.
    const std::string ready =
        std::filesystem::temp_directory_path() / ("zozez-wm-ready-" + std::to_string(getpid()));
    std::filesystem::remove(ready);
    windowManager_ =
        Spawn({"openbox", "--startup", "touch " + ready}, {{"DISPLAY", display_}}, "/dev/null");
    const bool managing =
        windowManager_ > 0 && WaitUntil([&] { return std::filesystem::exists(ready); });
    std::filesystem::remove(ready);
    return managing;
  }

  // What the game is started with besides DISPLAY: SDL's software renderer
  // straight into the window surface, no sound device, and a locale that
  // names no language (so the game speaks German, whatever the machine's).
  std::map<std::string, std::string>& GameEnvironment() { return gameEnvironment_; }

  // Starts the built game in this session, its output in logPath; in
  // workingDir when one is given (the process is the game all the same).
  bool StartGame(const std::vector<std::string>& arguments, const std::string& logPath,
                 const std::string& workingDir = "") {
    std::vector<std::string> argv = {ZOZEZ_GAME_PATH};
    if (!workingDir.empty()) {
      argv = {"sh", "-c", "cd \"$0\" && exec \"$@\"", workingDir, ZOZEZ_GAME_PATH};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> environment = gameEnvironment_;
    environment["DISPLAY"] = display_;
    game_ = Spawn(argv, environment, logPath);
    return game_ > 0;
  }

  // Ends the X server, as a logout or a crash of the server does.
  void StopServer() {
    Stop(server_);
    server_ = -1;
  }

  // The display the server answers on (":93").
  const std::string& Display() const { return display_; }

  pid_t Game() const { return game_; }
  void ForgetGame() { game_ = -1; }

  // Starts another X client in this session; it is ended with the session.
  pid_t StartClient(const std::vector<std::string>& argv) {
    const pid_t client = Spawn(argv, {{"DISPLAY", display_}}, "/dev/null");
    if (client > 0) clients_.push_back(client);
    return client;
  }

  // The id of the visible window titled exactly `title`, or "" after 10 s.
  std::string FindWindow(const std::string& title) {
    std::string id;
    WaitUntil([&] {
      id = Shell("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1");
      return !id.empty();
    });
    return Trimmed(id);
  }

  std::string FindGameWindow() { return FindWindow("Zozez"); }

  // The titles of all visible windows that have one.
  std::vector<std::string> VisibleWindowTitles() {
    std::istringstream ids(Shell("xdotool search --onlyvisible --name . 2>/dev/null"));
    std::vector<std::string> titles;
    for (std::string id; std::getline(ids, id);) {
      titles.push_back(Trimmed(Shell("xdotool getwindowname " + id)));
    }
    return titles;
  }

  // A person's OK: the box takes the focus (from the window manager, or
  // straight from the server without one), and Return presses its button.
  void PressOk(const std::string& box) {
    Shell("xdotool windowactivate --sync " + box + " 2>/dev/null || xdotool windowfocus " + box);
    Shell("xdotool key Return");
  }

  // A window's place and size on the screen (xwininfo's absolute corner);
  // all zero when the window is gone.
  struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
      return px >= x && px < x + width && py >= y && py < y + height;
    }
  };
  ScreenRect RectOf(const std::string& window) {
    std::istringstream lines(Shell("xwininfo -id " + window + " 2>/dev/null"));
    ScreenRect rect;
    for (std::string line; std::getline(lines, line);) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const int value = std::atoi(line.c_str() + colon + 1);
      if (line.find("Absolute upper-left X") != std::string::npos) rect.x = value;
      if (line.find("Absolute upper-left Y") != std::string::npos) rect.y = value;
      if (line.find("  Width") == 0) rect.width = value;
      if (line.find("  Height") == 0) rect.height = value;
    }
    return rect;
  }

  // Whether window `upper` is stacked above window `lower` among the top-level
  // windows (a window manager's frame stands for the window inside it);
  // false when either is missing. xwininfo lists the topmost first.
  bool StackedAbove(const std::string& upper, const std::string& lower) {
    if (upper.empty() || lower.empty()) return false;
    std::istringstream lines(Shell("xwininfo -root -tree 2>/dev/null"));
    const unsigned long upperId = std::stoul(upper, nullptr, 0);
    const unsigned long lowerId = std::stoul(lower, nullptr, 0);
    int topLevel = -1, upperAt = -1, lowerAt = -1;
    for (std::string line; std::getline(lines, line);) {
      const size_t id = line.find("0x");
      if (id == std::string::npos || line.find_first_not_of(' ') != id) continue;
      if (id == 5) ++topLevel;  // the root's own children are indented by five
      const unsigned long number = std::stoul(line.substr(id), nullptr, 16);
      if (number == upperId) upperAt = topLevel;
      if (number == lowerId) lowerAt = topLevel;
    }
    return upperAt >= 0 && lowerAt >= 0 && upperAt < lowerAt;
  }

  // The window that `window` says it belongs to (WM_TRANSIENT_FOR), as a
  // number; 0 for none.
  unsigned long TransientFor(const std::string& window) {
    const std::string value = Shell("xprop -id " + window + " WM_TRANSIENT_FOR 2>/dev/null");
    const size_t hash = value.find("# ");
    return hash == std::string::npos ? 0 : std::stoul(value.substr(hash + 2), nullptr, 0);
  }

  // The size limits a window gives the window manager (the minimum, maximum
  // and step lines of its WM_NORMAL_HINTS), one per line; "" for none. A
  // window whose minimum equals its maximum cannot be resized.
  std::string SizeLimits(const std::string& window) {
    std::istringstream lines(Shell("xprop -id " + window + " WM_NORMAL_HINTS 2>/dev/null"));
    std::string limits;
    for (std::string line; std::getline(lines, line);) {
      const bool limit = line.find("minimum size") != std::string::npos ||
                         line.find("maximum size") != std::string::npos ||
                         line.find("resize increment") != std::string::npos;
      if (limit) limits += line.substr(line.find_first_not_of('\t')) + "\n";
    }
    return limits;
  }

  // Paints the root window in one colour ("#00ff00"), so a window that shows
  // what lay below it stands out in a screenshot. The X server resets, and
  // the root turns black again, when its last client leaves: a client that
  // only watches the root stays connected. False if that client never came.
  bool PaintRoot(const std::string& colour) {
    const pid_t watcher = StartClient({"xev", "-root", "-event", "property"});
    const std::string sockets = "ls -l /proc/" + std::to_string(watcher) + "/fd | grep -c socket";
    if (watcher <= 0 || !WaitUntil([&] { return Shell(sockets) != "0\n"; })) return false;
    Shell("display -window root 'xc:" + colour + "' >/dev/null 2>&1");
    return true;
  }

  std::string ActiveWindow() { return Trimmed(Shell("xdotool getactivewindow 2>/dev/null")); }

  // xdotool's `--shell` geometry as name=value pairs (X, Y, WIDTH, HEIGHT).
  std::map<std::string, int> Geometry(const std::string& window) {
    return ShellValues("xdotool getwindowgeometry --shell " + window);
  }

  ScreenPoint Pointer() {
    auto values = ShellValues("xdotool getmouselocation --shell");
    return ScreenPoint{values["X"], values["Y"]};
  }

  void MovePointer(ScreenPoint to) {
    Shell("xdotool mousemove " + std::to_string(to.x) + " " + std::to_string(to.y));
  }
  void PressButton(int button) { Shell("xdotool mousedown " + std::to_string(button)); }
  void ReleaseButton(int button) { Shell("xdotool mouseup " + std::to_string(button)); }
  void PressKey(const std::string& key) { Shell("xdotool keydown " + key); }
  void ReleaseKey(const std::string& key) { Shell("xdotool keyup " + key); }

  // The whole screen, also saved as the PNG at pngPath; empty if the capture
  // failed.
  Screenshot Capture(const std::string& pngPath) {
    const std::string raw = std::filesystem::temp_directory_path() /
                            ("zozez-shot-" + std::to_string(getpid()) + ".rgb");
    Shell("import -window root -depth 8 png:" + pngPath);
    Shell("stream -map rgb -storage-type char " + pngPath + " " + raw);
    Screenshot shot{width_, height_, {}};
    std::ifstream file(raw, std::ios::binary);
    shot.rgb.assign(std::istreambuf_iterator<char>(file), {});
    std::filesystem::remove(raw);
    if (shot.rgb.size() != size_t(width_) * size_t(height_) * 3) shot.width = shot.height = 0;
    return shot;
  }

  // The id of the message box of that caption, or "" after 10 s. SDL names
  // the box in UTF-8 only, which xdotool's search does not read.
  std::string FindBox(const std::string& caption) {
    std::string id;
    WaitUntil([&] {
      id = Shell("xwininfo -root -tree | grep -F '\"" + caption +
                 "\"' | awk '{print $1}' | head -n 1");
      return !id.empty();
    });
    while (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
  }

  bool BoxGone(const std::string& caption) {
    return WaitUntil(
        [&] { return Shell("xwininfo -root -tree | grep -cF '\"" + caption + "\"'") == "0\n"; });
  }

  std::string Shell(const std::string& command) {
    return testsupport::Capture("DISPLAY=" + display_ + " " + command);
  }

  template <typename Condition>
  static bool WaitUntil(Condition condition, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // A display is taken while its lock file names a live process. A server
  // that was killed leaves its lock and socket behind; those are cleared, so
  // stale files from earlier runs never use up the display numbers.
  static bool DisplayInUse(int number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    std::ifstream lockFile(lock);
    long owner = 0;
    if (lockFile >> owner && owner > 0 && (kill(pid_t(owner), 0) == 0 || errno == EPERM)) {
      return true;
    }
    std::error_code ignored;
    std::filesystem::remove(lock, ignored);
    std::filesystem::remove(socket, ignored);
    return false;
  }

  // Xvfb removes its lock and socket when asked to end; only a server that
  // does not end in time is killed.
  void EndServer() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      const bool ended =
          WaitUntil([&] { return waitpid(server_, nullptr, WNOHANG) == server_; }, 2000);
      if (!ended) Stop(server_);
    }
    server_ = -1;
  }

  static std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  std::map<std::string, int> ShellValues(const std::string& command) {
    std::map<std::string, int> values;
    std::istringstream lines(Shell(command));
    std::string line;
    while (std::getline(lines, line)) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return values;
  }

  int width_;
  int height_;
  WindowManager manager_;
  std::string display_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  pid_t game_ = -1;
  std::vector<pid_t> clients_;
  std::map<std::string, std::string> gameEnvironment_ = {
      {"SDL_RENDER_DRIVER", "software"},
      {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
      {"SDL_AUDIODRIVER", "dummy"},
      {"LANGUAGE", ""},
      {"LC_ALL", ""},
      {"LC_MESSAGES", ""},
      {"LANG", "C.UTF-8"},
      {"LSAN_OPTIONS", "suppressions=" ZOZEZ_LSAN_SUPPRESSIONS}};
};

}  // namespace testsupport
