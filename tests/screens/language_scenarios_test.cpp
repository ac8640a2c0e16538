// The game in English: the menu screens show the English pictures (on the
// same clickable areas), every message box speaks English, and a data folder
// without the English pictures plays in German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

using texts::Language;

// A fresh game that will speak `language`.
void PrepareIn(Language language) {
  Prepare();
  // Set after Prepare, so that nothing Prepare sets up can replace the choice, and before RunUntil
  // plays the first frame.
  headless::SetLanguage(language);
}

// One row for each screen, shared by both EnglishScreen tests. The name ends up in the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct ScreenCase {
  const char* name;
  Point button;  // on the menu; none for the menu itself
  Screen screen;
  const char* german;
  const char* english;
};

const ScreenCase kScreens[] = {
    {"Menu", {}, Menu, "GFX\\BG_Menu.bmp", "GFX\\en\\BG_Menu.bmp"},
    {"Options", kOptionsButton, Options, "GFX\\BG_Options.bmp", "GFX\\en\\BG_Options.bmp"},
    {"Highscore", kHighscoreButton, Highscore, "GFX\\BG_Highscore.bmp",
     "GFX\\en\\BG_Highscore.bmp"},
    {"Credits", kCreditsButton, Credits, "GFX\\BG_Credits.bmp", "GFX\\en\\BG_Credits.bmp"},
};

// GoogleTest finds this by argument lookup to print a failing row, so it has to stay in the
// namespace of ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The screen's background as it should show, with the options' two markers.
Scene ScreenScene(const ScreenCase& c, const char* picture) {
  Scene scene = BackgroundScene(picture);
  // Both switches are on in a fresh game, so both markers belong to the expected picture. They are
  // 92 high and start at y = 251 and 408, so the first ends at 342 and they never overlap. The
  // same marker file serves both languages.
  if (c.screen == Options) {
    const Picture marker = LoadPicture("GFX\\Marker.bmp", 97, 92);
    scene.Paint(marker, 744, 251);
    scene.Paint(marker, 744, 408);
  }
  return scene;
}

class EnglishScreen : public ::testing::TestWithParam<ScreenCase> {};

// Reached through the same buttons, and left through the same back area.
TEST_P(EnglishScreen, ShowsTheEnglishPictureOnTheSameAreas) {
  const ScreenCase& c = GetParam();
  PrepareIn(Language::English);
  // Frame 2 lies after the opening click of frame 1 and before the back click of frame 5, so the
  // screen is open then.
  constexpr int kShown = 2;
  // Pictures are asked for by frame number, while State also answers for frames not listed, such
  // as 8 below.
  Recorder recorder({kShown});
  if (c.screen != Menu) ClickAt(1, c.button);
  if (c.screen != Menu) ClickAt(5, kBackArea);
  EXPECT_EQ(RunUntil(9), 0);
  EXPECT_EQ(recorder.State(kShown).screen, c.screen);
  EXPECT_TRUE(Shows(recorder.Frame(kShown), ScreenScene(c, c.english)));
  // If the two files held the same picture, the check above would pass even with the German one on
  // screen.
  EXPECT_FALSE(Shows(recorder.Frame(kShown), ScreenScene(c, c.german)))
      << "the English picture is the German one";
  // For the menu's own row no click was made, so this only shows that the game stayed there.
  EXPECT_EQ(recorder.State(8).screen, Menu);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Without its English picture, a screen shows the German one.
TEST_P(EnglishScreen, ShowsTheGermanPictureWhereTheEnglishOneIsMissing) {
  const ScreenCase& c = GetParam();
  PrepareIn(Language::English);
  // The failure is tied to this one path, so the German picture and the options' marker still
  // load.
  headless::FailFor(headless::kFailBitmapLoad, c.english);
  constexpr int kShown = 2;
  Recorder recorder({kShown});
  if (c.screen != Menu) ClickAt(1, c.button);
  // Plays frames 0 to 2, just enough to record kShown.
  EXPECT_EQ(RunUntil(3), 0);
  EXPECT_TRUE(Shows(recorder.Frame(kShown), ScreenScene(c, c.german)));
  // The fallback has to be silent: a missing English picture is no error to the player.
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, EnglishScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// One row for each step that can fail, with the first message box it must lead to.
struct BoxCase {
  const char* name;
  platform::FailureSwitch step;
  const char* subject;  // for FailFor; null for FailAlways
  const char* text;
  const char* caption;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// Two rows fail a cooperative level, one for the display and one for the mouse; only the
// "(DirectInput)" ending tells their texts apart. The sound row alone names a file and has the
// caption "AddSound".
const BoxCase kBoxes[] = {
    {"Window", headless::kFailWindowCreate, nullptr, "Could not create the window", "Error"},
    {"Display", headless::kFailDisplayCreate, nullptr, "Could not create the DirectDraw object",
     "Error"},
    {"DisplayLevel", headless::kFailCooperativeLevel, nullptr,
     "Could not set the cooperative level", "Error"},
    {"DisplayMode", headless::kFailDisplayMode, nullptr,
     "Could not set the display mode 1024x768x16", "Error"},
    {"PrimarySurface", headless::kFailPrimarySurface, nullptr,
     "Could not create the primary surface", "Error"},
    {"BackBuffer", headless::kFailBackBuffer, nullptr, "Could not create the back buffer",
     "Error"},
    {"Input", headless::kFailInputCreate, nullptr, "Could not create the DirectInput8 object",
     "Error"},
    {"Keyboard", headless::kFailKeyboardCreate, nullptr, "Could not create the keyboard device",
     "Error"},
    {"Mouse", headless::kFailMouseCreate, nullptr, "Could not create the mouse device", "Error"},
    {"DataFormat", headless::kFailKeyboardDataFormat, nullptr, "Could not set the data format",
     "Error"},
    {"InputLevel", headless::kFailMouseCooperativeLevel, nullptr,
     "Could not set the cooperative level (DirectInput)", "Error"},
    {"Sound", headless::kFailAudioLoad, "Load1.wav", "Could not load the file", "AddSound"},
};

class EnglishMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(EnglishMessageBox, SaysTheFailureInEnglish) {
  const BoxCase& c = GetParam();
  PrepareIn(Language::English);
  if (c.subject) {
    headless::FailFor(c.step, c.subject);
  } else {
    headless::FailAlways(c.step);
  }
  // The exit status is left unchecked, since only the message matters here.
  RunUntil(2);
  // An ASSERT, because front() on an empty list would be undefined behaviour.
  ASSERT_FALSE(headless::MessageBoxes().empty());
  EXPECT_EQ(headless::MessageBoxes().front().text, c.text);
  EXPECT_EQ(headless::MessageBoxes().front().caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(Steps, EnglishMessageBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// A shot with Shot.wav missing asks for an effect that is not there.
TEST(EnglishMessageBox, AMissingEffectIsSaidInEnglishWhenItPlays) {
  // A plain TEST may reuse this suite name, as the parameterised tests are registered under
  // "Steps/EnglishMessageBox".
  PrepareIn(Language::English);
  headless::FailFor(headless::kFailAudioLoad, "Shot.wav");
  ClickAt(1, kStartButton);
  headless::AtFrame(5, [] { headless::MoveCursor(500, 300); });
  // This point is above the firing line at y = 580, so the click fires. On the menu it would lie
  // in the options button, so play must already be open.
  ClickAt(6, {500, 300});
  RunUntil(12);
  std::vector<std::string> said;
  for (const auto& box : headless::MessageBoxes()) said.push_back(box.caption + ": " + box.text);
  // Comparing the whole list also fixes order and count: one box for the failed load, then one for
  // the single shot.
  EXPECT_EQ(said, (std::vector<std::string>{"AddSound: Could not load the file",
                                            "PlaySoundEffect: No such sound effect"}));
}

}  // namespace
}  // namespace screens
