// The four screens around play, driven by scripted clicks in the real game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// The player's clickable areas: every edge of each of the ten rectangles,
// one pixel inside and one outside, clicked in the real game. Where two
// rectangles share a row (the options and highscore buttons at y = 385) the
// later test decides, so that edge of the options button sends to highscore.
enum class Action {
  Play,
  OpenOptions,
  OpenHighscore,
  OpenCredits,
  Exit,
  Back,
  FlipFirst,
  FlipSound
};

struct ClickArea {
  const char* name;
  Screen screen;
  Point way;  // the menu button that leads to the screen
  int32_t left, top, right, bottom;
  Action action;
};

const ClickArea kClickAreas[] = {
    {"Start", Menu, {}, 370, 205, 650, 290, Action::Play},
    {"Options", Menu, {}, 265, 300, 755, 385, Action::OpenOptions},
    {"Highscore", Menu, {}, 215, 385, 805, 470, Action::OpenHighscore},
    {"Credits", Menu, {}, 325, 480, 700, 565, Action::OpenCredits},
    {"Exit", Menu, {}, 305, 570, 735, 655, Action::Exit},
    {"HighscoreBack", Highscore, kHighscoreButton, 555, 640, 945, 725, Action::Back},
    {"OptionToggle1", Options, kOptionsButton, 740, 260, 830, 325, Action::FlipFirst},
    {"OptionToggle2", Options, kOptionsButton, 740, 425, 830, 490, Action::FlipSound},
    {"OptionsBack", Options, kOptionsButton, 555, 640, 945, 725, Action::Back},
    {"CreditsBack", Credits, kCreditsButton, 555, 640, 945, 725, Action::Back},
};

enum Edge { LeftEdge, RightEdge, TopEdge, BottomEdge };
const char* const kEdgeNames[] = {"Left", "Right", "Top", "Bottom"};

struct EdgeProbe {
  ClickArea area;
  Edge edge;
  bool inside;
};

void PrintTo(const EdgeProbe& p, std::ostream* out) {
  *out << p.area.name << kEdgeNames[p.edge] << (p.inside ? "Inside" : "Outside");
}

// On the edge or one pixel beyond it, halfway along the edge.
Point ProbePoint(const EdgeProbe& p) {
  const ClickArea& a = p.area;
  const int32_t beyond = p.inside ? 0 : 1;
  const Point middle{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  switch (p.edge) {
    case LeftEdge: return {a.left - beyond, middle.y};
    case RightEdge: return {a.right + beyond, middle.y};
    case TopEdge: return {middle.x, a.top - beyond};
    case BottomEdge: return {middle.x, a.bottom + beyond};
  }
  return middle;
}

struct Outcome {
  Screen screen = Menu;
  bool firstOption = true;
  bool soundOn = true;
  bool playsOn = true;  // the exit area ends the game after its frame
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "screen " << o.screen << (o.firstOption ? ", first on" : ", first off")
             << (o.soundOn ? ", sound on" : ", sound off")
             << (o.playsOn ? ", plays on" : ", ended");
}

Outcome Apply(Action action, Outcome o) {
  switch (action) {
    case Action::Play: o.screen = InGame; break;
    case Action::OpenOptions: o.screen = Options; break;
    case Action::OpenHighscore: o.screen = Highscore; break;
    case Action::OpenCredits: o.screen = Credits; break;
    case Action::Exit: o.playsOn = false; break;
    case Action::Back: o.screen = Menu; break;
    case Action::FlipFirst: o.firstOption = false; break;
    case Action::FlipSound: o.soundOn = false; break;
  }
  return o;
}

Outcome Expected(const EdgeProbe& p) {
  const std::string name = p.area.name;
  Outcome o;
  o.screen = p.area.screen;
  if (name == "Options" && p.edge == BottomEdge) return Apply(Action::OpenHighscore, o);
  if (name == "Highscore" && p.edge == TopEdge && !p.inside) return Apply(Action::OpenOptions, o);
  return p.inside ? Apply(p.area.action, o) : o;
}

std::vector<EdgeProbe> AllEdgeProbes() {
  std::vector<EdgeProbe> probes;
  for (const ClickArea& area : kClickAreas) {
    for (Edge edge : {LeftEdge, RightEdge, TopEdge, BottomEdge}) {
      for (bool inside : {true, false}) probes.push_back({area, edge, inside});
    }
  }
  return probes;
}

class ClickAreaEdge : public ::testing::TestWithParam<EdgeProbe> {};

TEST_P(ClickAreaEdge, BelongsToTheAreaOneMorePixelDoesNot) {
  constexpr int kProbeFrame = 5;
  const EdgeProbe& probe = GetParam();
  Prepare();
  NoTargetsFor(20);
  Recorder recorder;
  if (probe.area.screen != Menu) ClickAt(1, probe.area.way);
  ClickAt(kProbeFrame, ProbePoint(probe));
  EXPECT_EQ(RunUntil(kProbeFrame + 5), 0);
  ASSERT_GT(recorder.Frames(), kProbeFrame);
  EXPECT_EQ(recorder.State(kProbeFrame - 1).screen, probe.area.screen);
  const FrameState& after = recorder.State(kProbeFrame);
  const bool playedOn = recorder.Frames() > kProbeFrame + 1;
  const Outcome seen{after.screen, after.firstOption, after.soundOn, playedOn};
  EXPECT_EQ(seen, Expected(probe))
      << "click at (" << ProbePoint(probe).x << ", " << ProbePoint(probe).y << ")";
}

INSTANTIATE_TEST_SUITE_P(TenRectangles, ClickAreaEdge, ::testing::ValuesIn(AllEdgeProbes()),
                         [](const auto& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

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

// A finger held a second on a switch is one click: the long press holds the
// button on without pressing it again.
TEST(MenuScreens, LongTouchOnASwitchFlipsItOnce) {
  Prepare();
  Recorder recorder({70});
  ClickAt(1, kOptionsButton);
  LongTouchAt(5, kFirstSwitch, 65);
  EXPECT_EQ(RunUntil(72), 0);
  for (int frame = 1; frame < 72; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(recorder.State(frame).screen, Options);
    EXPECT_EQ(recorder.State(frame).firstOption, frame < 5);
  }
  EXPECT_TRUE(Shows(recorder.Frame(70), OptionsScene(false, true)));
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
