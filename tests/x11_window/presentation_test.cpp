// Both ways a frame reaches a real window show, pixel for pixel, what the
// game drew on the headless backend: the software renderer's window surface
// (our own scaling loop) and an accelerated renderer's texture (the GPU
// scales; here Mesa's OpenGL under Xvfb), each on a screen letterboxed above
// and below and one letterboxed at the sides. A screen change redraws the
// whole scene, a switch flipped on the options screen only its marker, and
// a window laid over the game and ended again what it uncovered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "tests/x11_window/game_window.h"

namespace {

using testsupport::Picture;
using testsupport::Rgb8;
using testsupport::Screenshot;
using testsupport::XSession;

struct Presentation {
  const char* renderer;  // as SDL_RENDER_DRIVER names it
  int width;
  int height;
};

void PrintTo(const Presentation& p, std::ostream* out) {
  *out << p.renderer << " on " << p.width << " x " << p.height;
}

// Scene points of the menu's buttons, the options' sound switch and the
// back area of the screens behind the menu.
struct ScenePoint {
  int x, y;
};
constexpr ScenePoint kOptionsButton{400, 340};
constexpr ScenePoint kHighscoreButton{400, 430};
constexpr ScenePoint kCreditsButton{500, 520};
constexpr ScenePoint kSoundSwitch{785, 457};
constexpr ScenePoint kBackArea{750, 690};
// Where the pointer rests while a screenshot is taken: on the black bar
// would do, but the scene may have none on a side; a corner of the scene
// has nothing to click.
constexpr ScenePoint kRestingPlace{2, 2};

// A click, the screen it leads to, and the reference frame that screen then
// shows, if any.
struct Visit {
  ScenePoint click;
  const char* screen;
  const char* frame;
};

// A window pixel's centre maps to the scene pixel under it; where the
// centre falls exactly on the edge between two scene pixels, either may be
// shown (the GPU's sampling rounds that tie either way).
struct AxisMap {
  std::vector<int> scene;
  std::vector<bool> tie;
  AxisMap(int sceneSize, int span) {
    for (int i = 0; i < span; ++i) {
      const int64_t centre = int64_t(2 * i + 1) * sceneSize;
      scene.push_back(int(centre / (2 * span)));
      tie.push_back(centre % (2 * span) == 0);
    }
  }
};

// Where a screen shows the scene: scaled to fit in whole pixels, centred.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  static Area On(int width, int height) {
    using testsupport::kSceneHeight;
    using testsupport::kSceneWidth;
    if (width * kSceneHeight > height * kSceneWidth) {
      const int w = height * kSceneWidth / kSceneHeight;
      return Area{(width - w) / 2, 0, w, height};
    }
    const int h = width * kSceneHeight / kSceneWidth;
    return Area{0, (height - h) / 2, width, h};
  }
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

bool Same(Rgb8 a, Rgb8 b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Compares every screen pixel with the reference frame scaled onto the
// screen, black outside the scene; names the first that differs.
::testing::AssertionResult ShowsFrame(const Screenshot& shot, const Picture& frame) {
  if (shot.width == 0) return ::testing::AssertionFailure() << "no screenshot";
  const Area area = Area::On(shot.width, shot.height);
  const AxisMap columns(frame.width, area.width), rows(frame.height, area.height);
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgb8 shown = shot.At(x, y);
      bool right = false;
      if (!area.Contains(x, y)) {
        right = Same(shown, Rgb8{0, 0, 0});
      } else {
        const int col = x - area.x, row = y - area.y;
        for (int dy = 0; dy <= (rows.tie[row] ? 1 : 0) && !right; ++dy) {
          for (int dx = 0; dx <= (columns.tie[col] ? 1 : 0) && !right; ++dx) {
            right = Same(shown, frame.At(columns.scene[col] - dx, rows.scene[row] - dy));
          }
        }
      }
      if (!right && wrong++ == 0) {
        first << " the first at screen (" << x << ", " << y << "): " << shown.red << ","
              << shown.green << "," << shown.blue;
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ;" << first.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class PresentedFrames : public testsupport::GameWindowTest,
                        public ::testing::WithParamInterface<Presentation> {
 protected:
  PresentedFrames() : GameWindowTest(GetParam().width, GetParam().height) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(MakeReference());
    if (Accelerated()) {
      ASSERT_NO_FATAL_FAILURE(SkipWithoutOpenGl());
    }
    if (IsSkipped()) return;
    UseTheRenderer();
  }

  bool Accelerated() const { return std::string(GetParam().renderer) != "software"; }

  // The headless game's frames of the menu, the options with the sound
  // switched off, the highscore and the credits.
  void MakeReference() {
    const std::string folder =
        std::string(ZOZEZ_SCREENSHOT_DIR) + "/reference-" + std::to_string(getpid());
    const std::string made =
        testsupport::Capture("cd '" ZOZEZ_DATA_PATH "' && '" ZOZEZ_SCREENSHOTS_PATH "' '" + folder +
                             "' >/dev/null 2>&1; echo $?");
    ASSERT_EQ(made, "0\n") << "the headless game made no reference frames in " << folder;
    for (const char* name : {"menu", "options", "highscore", "credits"}) {
      auto frame = testsupport::LoadBmp(folder + "/" + name + ".bmp");
      ASSERT_TRUE(frame.has_value()) << "no reference frame " << name;
      reference[name] = std::move(*frame);
    }
    std::filesystem::remove_all(folder);
  }

  // The check's own leaks (the GL driver's) are no answer to the question.
  void SkipWithoutOpenGl() {
    const std::string answer = session.Shell("ASAN_OPTIONS=detect_leaks=0 '" ZOZEZ_OPENGL_CHECK_PATH
                                             "' 2>&1; echo \"status $?\"");
    if (answer.find("status 0") == std::string::npos) {
      GTEST_SKIP() << "SDL makes no accelerated OpenGL renderer on this display: " << answer;
    }
  }

  // The renderer a player's SDL would choose there, and the probe that notes
  // which one the game got and how it showed its frames.
  void UseTheRenderer() {
    auto& environment = session.GameEnvironment();
    environment["SDL_RENDER_DRIVER"] = GetParam().renderer;
    if (Accelerated()) environment.erase("SDL_FRAMEBUFFER_ACCELERATION");
    probe = std::string(ZOZEZ_SCREENSHOT_DIR) + "/probe-" + std::to_string(getpid());
    std::filesystem::remove(probe);
    environment["ZOZEZ_RENDERER_PROBE"] = probe;
    environment["LD_PRELOAD"] = ZOZEZ_RENDERER_PROBE_PATH;
    // A sanitizer build wants its runtime first; the probe comes before it.
    // The GL driver's allocations come from a library unloaded before the
    // leak check, so no suppression can name them: the software cases check
    // the game's own leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                                  "verify_asan_link_order=0" +
                                  (Accelerated() ? ":detect_leaks=0" : "");
  }

  // Waits until the screen shows the reference frame; false after 10 s.
  ::testing::AssertionResult Shows(const std::string& name) {
    MoveTo(kRestingPlace.x, kRestingPlace.y);
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    XSession::WaitUntil([&] { return bool(result = ShowsFrame(Look(name), reference.at(name))); });
    return result << " (the " << name << " frame)";
  }

  void ClickOn(ScenePoint point) { Click(point.x, point.y); }

  // Lays another window over the game until the screen shows it, then ends
  // it: the game must draw again what lay under it.
  ::testing::AssertionResult CoveredAndUncovered() {
    const pid_t client = session.StartClient(
        {"display", "-title", "cover", "-size", "400x300", "-geometry", "+300+300", "xc:red"});
    if (client <= 0) return ::testing::AssertionFailure() << "no covering window could be started";
    const bool shown = XSession::WaitUntil([&] {
      const Screenshot shot = Look("covered");
      return shot.width > 0 && Same(shot.At(450, 450), Rgb8{255, 0, 0});
    });
    if (!shown) return ::testing::AssertionFailure() << "the covering window never showed";
    // Ended, not unmapped: an unmapped client leaves its manager's frame.
    kill(client, SIGTERM);
    return ::testing::AssertionSuccess();
  }

  std::string probe;
  std::map<std::string, Picture> reference;
};

TEST_P(PresentedFrames, EveryScreenShowsTheHeadlessFrameInTheRendererAskedFor) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  const std::string noted = ReadAll(probe);
  const std::string renderer = std::string("renderer ") + GetParam().renderer +
                               (Accelerated() ? " accelerated" : " software");
  ASSERT_NE(noted.find(renderer), std::string::npos) << "SDL made another renderer: " << noted;
  const char* path =
      Accelerated() ? "shown through the renderer" : "shown through the window surface";
  const char* other =
      Accelerated() ? "shown through the window surface" : "shown through the renderer";
  EXPECT_NE(noted.find(path), std::string::npos) << noted;
  EXPECT_EQ(noted.find(other), std::string::npos) << noted;

  EXPECT_TRUE(Shows("menu"));
  // Each click lands once the screen it aims at is shown.
  const Visit visits[] = {
      {kOptionsButton, "options", nullptr}, {kSoundSwitch, "options", "options"},
      {kBackArea, "menu", "menu"},          {kHighscoreButton, "highscore", "highscore"},
      {kBackArea, "menu", nullptr},         {kCreditsButton, "credits", "credits"},
      {kBackArea, "menu", "menu"}};
  for (const Visit& visit : visits) {
    ClickOn(visit.click);
    ASSERT_TRUE(WaitForScreen(visit.screen, visit.screen));
    if (visit.frame) {
      EXPECT_TRUE(Shows(visit.frame));
    }
  }
  ASSERT_TRUE(CoveredAndUncovered());
  EXPECT_TRUE(Shows("menu")) << "after another window covered part of it";
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PresentedFrames,
                         ::testing::Values(Presentation{"software", 1280, 1024},
                                           Presentation{"software", 1600, 900},
                                           Presentation{"opengl", 1280, 1024},
                                           Presentation{"opengl", 1600, 900}),
                         [](const auto& info) {
                           return std::string(info.param.renderer) + "_" +
                                  std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
