// The four screens around play, driven by scripted clicks in the real game.
#include <gtest/gtest.h>

#include "app/menu_screens.h"
#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

constexpr const char* kMenuPicture = "GFX\\BG_Menu.bmp";
constexpr const char* kOptionsPicture = "GFX\\BG_Options.bmp";
constexpr const char* kMarkerPicture = "GFX\\Marker.bmp";
constexpr Point kFirstMarker{744, 251};
constexpr Point kSoundMarker{744, 408};

// The options screen with the markers of the switches that are on.
Scene OptionsScene(bool firstOn, bool soundOn) {
  Scene scene = BackgroundScene(kOptionsPicture);
  const Picture marker = LoadPicture(kMarkerPicture, 97, 92);
  if (firstOn) scene.Paint(marker, kFirstMarker.x, kFirstMarker.y);
  if (soundOn) scene.Paint(marker, kSoundMarker.x, kSoundMarker.y);
  return scene;
}

TEST(PointInRect, AllFourEdgesBelongToTheRectangle) {
  SetScreenRects();
  struct Case {
    int32_t x, y;
    bool inside;
  };
  const Case cases[] = {
      {370, 205, true},  {650, 290, true},  {370, 290, true},  {650, 205, true},
      {369, 205, false}, {651, 290, false}, {370, 204, false}, {650, 291, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(StartRect, c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(MenuScreens, FirstFrameShowsTheMenuWithoutAnyMessage) {
  Prepare();
  Recorder recorder({0});
  EXPECT_EQ(RunUntil(2), 0);
  EXPECT_EQ(recorder.State(0).screen, Menu);
  EXPECT_TRUE(Shows(recorder.Frame(0), BackgroundScene(kMenuPicture)));
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

struct ButtonCase {
  const char* name;
  Point button;
  Screen screen;
  const char* picture;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class MenuButton : public ::testing::TestWithParam<ButtonCase> {};

// Each screen shows its picture, and its back area returns to the menu.
TEST_P(MenuButton, OpensItsScreenAndTheBackAreaReturns) {
  const ButtonCase& c = GetParam();
  Prepare();
  Recorder recorder({1, 6});
  ClickAt(1, c.button);
  ClickAt(6, kBackArea);
  EXPECT_EQ(RunUntil(10), 0);
  EXPECT_EQ(recorder.State(0).screen, Menu);
  EXPECT_EQ(recorder.State(1).screen, c.screen);
  EXPECT_EQ(recorder.State(5).screen, c.screen);
  EXPECT_EQ(recorder.State(6).screen, Menu);
  const Scene expected =
      c.screen == Options ? OptionsScene(true, true) : BackgroundScene(c.picture);
  EXPECT_TRUE(Shows(recorder.Frame(1), expected));
  EXPECT_TRUE(Shows(recorder.Frame(6), BackgroundScene(kMenuPicture)));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButton,
    ::testing::Values(
        ButtonCase{"OptionsWithBothMarkers", kOptionsButton, Options, kOptionsPicture},
        ButtonCase{"Highscore", kHighscoreButton, Highscore, "GFX\\BG_Highscore.bmp"},
        ButtonCase{"Credits", kCreditsButton, Credits, "GFX\\BG_Credits.bmp"},
        // y = 385 lies in the options and the highscore button: the later test decides.
        ButtonCase{"SharedEdgeGoesToHighscore", {500, 385}, Highscore, "GFX\\BG_Highscore.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuScreens, SwitchFlipsOncePerClickHoweverLongItIsHeld) {
  Prepare();
  Recorder recorder({12, 30});
  ClickAt(1, kOptionsButton);
  ClickAt(5, kFirstSwitch, kLeftButton, 6);
  ClickAt(15, kFirstSwitch, kLeftButton, 6);
  ClickAt(25, kSoundSwitch, kLeftButton, 6);
  EXPECT_EQ(RunUntil(34), 0);
  for (int frame = 1; frame < 34; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(recorder.State(frame).screen, Options);
    EXPECT_EQ(recorder.State(frame).firstOption, frame < 5 || frame >= 15);
    EXPECT_EQ(recorder.State(frame).soundOn, frame < 25);
  }
  EXPECT_TRUE(Shows(recorder.Frame(12), OptionsScene(false, true)));
  EXPECT_TRUE(Shows(recorder.Frame(30), OptionsScene(true, false)));
}

// (745, 310) is in the options button and in the first switch; (600, 645) in
// each back area and in the exit button. A press held on goes on doing nothing.
TEST(MenuScreens, PressHeldIntoTheNextScreenDoesNothingThere) {
  Prepare();
  Recorder recorder;
  ClickAt(1, {745, 310}, kLeftButton, 8);
  ClickAt(12, {600, 645}, kLeftButton, 8);
  EXPECT_EQ(RunUntil(25), 0);
  ASSERT_EQ(recorder.Frames(), 25);
  for (int frame = 1; frame < 12; ++frame) {
    EXPECT_EQ(recorder.State(frame).screen, Options) << frame;
    EXPECT_TRUE(recorder.State(frame).firstOption) << frame;
  }
  for (int frame = 12; frame < 25; ++frame) EXPECT_EQ(recorder.State(frame).screen, Menu) << frame;
}

TEST(MenuScreens, EscapeDoesNothingOnTheMenu) {
  Prepare();
  Recorder recorder({9});
  KeyDownAt(1, platform::kKeyEscape);
  EXPECT_EQ(RunUntil(10), 0);
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(recorder.State(frame).screen, Menu) << frame;
  EXPECT_TRUE(Shows(recorder.Frame(9), BackgroundScene(kMenuPicture)));
}

// The frame in which the window goes still runs to its flip; then the game
// ends by itself, long before the close request at frame 50.
TEST(MenuScreens, ExitButtonEndsTheGameWithStatusZero) {
  Prepare();
  Recorder recorder({3});
  ClickAt(3, kExitButton);
  EXPECT_EQ(RunUntil(50), 0);
  EXPECT_EQ(headless::FlippedFrameCount(), 4);
  EXPECT_FALSE(headless::WindowIsOpen());
  EXPECT_TRUE(Shows(recorder.Frame(3), BackgroundScene(kMenuPicture)));
}

}  // namespace
}  // namespace screens
