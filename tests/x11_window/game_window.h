#pragma once
// A test of the built game in a real window: the X session, the game's log,
// a person's clicks and key presses aimed at scene pixels, and eyes that tell
// from a screenshot which screen, gun position and gauge entry are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/x11_window/scene_picture.h"
#include "tests/x11_window/x_session.h"

namespace testsupport {

// A person's click: long enough to be held over several frames.
inline constexpr auto kClickHold = std::chrono::milliseconds(120);

inline constexpr int kMagazineSize = 7;
// The share of a picture's pixels a screenshot must show for "drawn there":
// a picture drawn where expected matches in every sampled pixel.
inline constexpr double kExactly = 0.98;
inline constexpr Placement kGaugeEntry{0, 0, 56, 128, 950, 620};
// The ready gun stands with its left edge 182 pixels left of the cursor and
// its top from 368 (cursor at the top) down 212 pixels over the scene's height.
inline constexpr int kGunLeftOfCursor = 182;
inline constexpr int kGunHighestTop = 368;
inline constexpr int kGunTravel = 212;

struct Background {
  const char* screen;
  const char* file;
};

inline constexpr Background kBackgrounds[] = {
    {"menu", "BG_Menu.bmp"},           {"play", "BG_InGame.bmp"},     {"options", "BG_Options.bmp"},
    {"highscore", "BG_Highscore.bmp"}, {"credits", "BG_Credits.bmp"},
};

class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest(int width, int height, WindowManager manager = WindowManager::Openbox)
      : session(width, height, manager), box(Letterbox::ForScreen(width, height)) {}

  void SetUp() override {
    std::filesystem::create_directories(ZOZEZ_SCREENSHOT_DIR);
    log = OutputPath(".log");
    std::filesystem::remove(log);
    for (const Background& background : kBackgrounds) {
      ASSERT_NO_FATAL_FAILURE(LoadPicture(background.file));
    }
    ASSERT_NO_FATAL_FAILURE(LoadPicture("Ammunition.bmp"));
    ASSERT_NO_FATAL_FAILURE(LoadPicture("Gun_Loaded.bmp"));
    ASSERT_TRUE(session.Start()) << "Xvfb (with its window manager) could not be started";
  }

  void StartGame(std::vector<std::string> arguments = {}, const std::string& workingDir = "") {
    if (nameDataFolder) arguments.insert(arguments.end(), {"--data", ZOZEZ_DATA_PATH});
    ASSERT_TRUE(session.StartGame(arguments, log, workingDir));
    window = session.FindGameWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
  }

  // The scene's place inside the game's window, wherever the window is.
  void AimIntoTheWindow() {
    window = session.FindGameWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
    // xwininfo's corner: xdotool's leaves out a window manager's title bar.
    const auto rect = session.RectOf(window);
    ASSERT_GT(rect.width, 0) << "the game's window went away";
    box = Letterbox::ForScreen(rect.width, rect.height);
    box.left += rect.x;
    box.top += rect.y;
  }

  // Starts the game fullscreen and waits for its menu.
  void StartGameOnTheMenu(std::vector<std::string> arguments = {},
                          const std::string& workingDir = "") {
    ASSERT_NO_FATAL_FAILURE(StartGame(std::move(arguments), workingDir));
    ASSERT_TRUE(CoversTheScreen()) << "the game window does not cover the screen";
    ASSERT_TRUE(WaitForScreen("menu", "menu-at-start"));
  }

  // SDL may replace the window it first showed (a GL renderer needs a window
  // made for GL), so a window that went away is looked up again.
  bool CoversTheScreen() {
    return XSession::WaitUntil([&] {
      const auto geometry = session.Geometry(window);
      if (geometry.count("WIDTH") == 0) {
        window = session.FindGameWindow();
        return false;
      }
      return geometry.at("WIDTH") == session.Width() && geometry.at("HEIGHT") == session.Height();
    });
  }

  std::optional<int> WaitForGameExit() {
    const auto status = WaitForExit(session.Game(), std::chrono::seconds(10));
    if (status) session.ForgetGame();
    return status;
  }

  int EndWithSigterm() {
    kill(session.Game(), SIGTERM);
    const auto status = WaitForGameExit();
    EXPECT_TRUE(status.has_value()) << "the game did not end after SIGTERM";
    return status.value_or(-1);
  }

  // --- hands ---

  void MoveTo(int sceneX, int sceneY) {
    const ScreenPoint target = box.ToScreen(sceneX, sceneY);
    session.MovePointer(target);
    EXPECT_TRUE(XSession::WaitUntil([&] { return session.Pointer() == target; }))
        << "the pointer did not reach scene pixel (" << sceneX << ", " << sceneY << ")";
  }

  void Click(int sceneX, int sceneY, int button = kLeftButton) {
    MoveTo(sceneX, sceneY);
    session.PressButton(button);
    std::this_thread::sleep_for(kClickHold);
    session.ReleaseButton(button);
  }

  template <typename Condition>
  bool HoldButtonUntil(int button, Condition condition) {
    session.PressButton(button);
    const bool reached = XSession::WaitUntil(condition);
    session.ReleaseButton(button);
    return reached;
  }

  template <typename Condition>
  bool HoldKeyUntil(const std::string& key, Condition condition) {
    session.PressKey(key);
    const bool reached = XSession::WaitUntil(condition);
    session.ReleaseKey(key);
    return reached;
  }

  // Holds the left button until the game's recoil moves the pointer, and lets
  // go long before the gun may fire again (four frames later). The pointer
  // after the shot, or nothing when no shot came within the timeout.
  std::optional<ScreenPoint> FireOnce(
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const ScreenPoint before = session.Pointer();
    session.PressButton(kLeftButton);
    ScreenPoint now = before;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (now == before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      now = session.Pointer();
    }
    session.ReleaseButton(kLeftButton);
    if (now == before) return std::nullopt;
    return now;
  }

  // --- eyes ---

  // The whole screen, saved as <suite>.<test>-<name>.png for a person to see.
  Screenshot Look(const std::string& name) {
    return session.Capture(OutputPath("-" + name + ".png"));
  }

  // The screen whose background the screenshot shows, or "" for none.
  std::string ScreenShown(const Screenshot& shot) {
    constexpr double kShown = 0.6;
    std::string best;
    double bestShare = kShown;
    for (const Background& background : kBackgrounds) {
      const double share = BackgroundShare(shot, background);
      if (share > bestShare) {
        best = background.screen;
        bestShare = share;
      }
    }
    return best;
  }

  // Waits until the screen shows `screen`; the last look is kept as `name`.
  bool WaitForScreen(const std::string& screen, const std::string& name) {
    Screenshot shot;
    const bool shown = XSession::WaitUntil([&] {
      shot = Look(name);
      return shot.width > 0 && ScreenShown(shot) == screen;
    });
    if (!shown) ADD_FAILURE() << "the " << screen << " screen was not shown: " << Shares(shot);
    return shown;
  }

  // The number of cartridges the gauge shows, or -1 when no entry matches.
  // Neighbouring entries differ in one cartridge, some 6 % of the pixels.
  int GaugeEntryShown(const Screenshot& shot) {
    double bestShare = kExactly;
    int best = -1;
    for (int count = 0; count <= kMagazineSize && shot.width > 0; ++count) {
      Placement entry = kGaugeEntry;
      entry.sourceX = entry.width * count;
      entry.width -= 1;  // the entry's last column stays transparent
      const double share = MatchShare(shot, box, pictures.at("Ammunition.bmp"), entry, 2);
      if (share > bestShare) {
        best = count;
        bestShare = share;
      }
    }
    return best;
  }

  int WaitForGaugeEntry(int count, const std::string& name) {
    int shown = -1;
    XSession::WaitUntil([&] { return (shown = GaugeEntryShown(Look(name))) == count; });
    return shown;
  }

  // Whether the ready gun stands where a cursor at scene pixel (x, y) puts it;
  // one pixel off already leaves some 5 % of its pixels unmatched.
  bool GunShownFor(const Screenshot& shot, int cursorX, int cursorY) {
    const Picture& gun = pictures.at("Gun_Loaded.bmp");
    const Placement place{0,
                          0,
                          gun.width,
                          gun.height,
                          cursorX - kGunLeftOfCursor,
                          kGunHighestTop + kGunTravel * cursorY / kSceneHeight};
    return shot.width > 0 && MatchShare(shot, box, gun, place, 4) > kExactly;
  }

  // <suite>.<test><suffix> in the screenshot folder.
  static std::string OutputPath(const std::string& suffix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(stem.begin(), stem.end(), '/', '_');
    return std::string(ZOZEZ_SCREENSHOT_DIR) + "/" + stem + suffix;
  }

  XSession session;
  Letterbox box;
  std::string log;
  // Whether the game is told where its data is, or finds it itself.
  bool nameDataFolder = true;
  std::string window;
  std::map<std::string, Picture> pictures;

 protected:
  // A generated picture below GFX/ ("en/BG_Menu.bmp"), kept in `pictures`.
  void LoadPicture(const std::string& file) {
    auto picture = LoadBmp(std::string(ZOZEZ_DATA_PATH) + "/GFX/" + file);
    ASSERT_TRUE(picture.has_value()) << "the generated picture " << file << " could not be read";
    pictures[file] = std::move(*picture);
  }

  // The share of a whole-scene picture's sampled pixels the screenshot shows.
  double SceneShare(const Screenshot& shot, const std::string& file) {
    if (shot.width == 0) return 0;
    const Placement whole{0, 0, kSceneWidth, kSceneHeight, 0, 0};
    return MatchShare(shot, box, pictures.at(file), whole, 16);
  }

 private:
  double BackgroundShare(const Screenshot& shot, const Background& background) {
    return SceneShare(shot, background.file);
  }

  std::string Shares(const Screenshot& shot) {
    std::ostringstream text;
    for (const Background& background : kBackgrounds) {
      text << background.screen << " " << BackgroundShare(shot, background) << "; ";
    }
    return text.str();
  }

};

}  // namespace testsupport
