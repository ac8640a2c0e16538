// The start-up sequence of the real game, seen through what each step leaves
// behind: which pictures are missing when the first loads fail, and which
// steps had been tried when a set-up step reported its failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/audio_control.h"
#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

// One picture loaded at start-up, and whether the game holds it.
struct LoadedPicture {
  const char* name;
  std::function<bool()> held;
};

bool HasSurface(const Sprite& sprite) { return sprite.GetSurface() != nullptr; }
bool HasKind(TargetKind kind) { return targetField.KindBitmap(kind) != nullptr; }

// The gauge keeps no strip: its entries show the strip, or only the colour
// key when the strip could not be loaded.
bool GaugeShowsTheStrip() {
  Surface* entry = player.AmmoSprite(kMagazineSize).GetSurface();
  if (entry == nullptr) return false;
  for (int32_t y = 0; y < entry->Height(); ++y) {
    for (int32_t x = 0; x < entry->Width(); ++x) {
      if (entry->GetPixel(x, y) != Key()) return true;
    }
  }
  return false;
}

// Every picture of the start-up, in the order it is loaded.
std::vector<LoadedPicture> PicturesInLoadingOrder() {
  return {
      {"LRaven", [] { return HasKind(LRaven); }},
      {"RRaven", [] { return HasKind(RRaven); }},
      {"LSportboat", [] { return HasKind(LSportboat); }},
      {"RSportboat", [] { return HasKind(RSportboat); }},
      {"LSpeedboat", [] { return HasKind(LSpeedboat); }},
      {"RSpeedboat", [] { return HasKind(RSpeedboat); }},
      {"LCanoeblue", [] { return HasKind(LCanoeblue); }},
      {"RCanoeblue", [] { return HasKind(RCanoeblue); }},
      {"LCanoered", [] { return HasKind(LCanoered); }},
      {"RCanoered", [] { return HasKind(RCanoered); }},
      {"Fish", [] { return HasKind(Fish); }},
      {"Font", [] { return HasSurface(FontSprite); }},
      {"Gun_Loaded", [] { return HasSurface(player.GunSprite(GunLoaded)); }},
      {"Gun_Empty", [] { return HasSurface(player.GunSprite(GunEmpty)); }},
      {"Gun_Shooting", [] { return HasSurface(player.GunSprite(GunShooting)); }},
      {"Gun_Loading", [] { return HasSurface(player.GunSprite(GunLoading)); }},
      {"FirstMarker", [] { return HasSurface(player.FirstOptionMarker()); }},
      {"SoundMarker", [] { return HasSurface(player.SoundOptionMarker()); }},
      {"Ammunition", [] { return GaugeShowsTheStrip(); }},
      {"BG_Menu", [] { return HasSurface(MenuBackground); }},
      {"BG_InGame", [] { return HasSurface(InGameBackground); }},
      {"BG_Options", [] { return HasSurface(OptionsBackground); }},
      {"BG_Highscore", [] { return HasSurface(HighscoreBackground); }},
      {"BG_Credits", [] { return HasSurface(CreditsBackground); }},
  };
}

class FirstLoadsFail : public ::testing::TestWithParam<int> {};

// When the first n bitmap loads fail, exactly the first n pictures of the
// order above are missing: the kinds, the font, the player's pictures, the
// backgrounds, each group in its own order.
TEST_P(FirstLoadsFail, LeaveExactlyTheFirstPicturesMissing) {
  const int failing = GetParam();
  Prepare();
  headless::FailNext(headless::kFailBitmapLoad, failing);
  std::vector<std::string> held;
  headless::AtFrame(1, [&held] {
    for (const LoadedPicture& picture : PicturesInLoadingOrder()) {
      if (picture.held()) held.push_back(picture.name);
    }
  });
  EXPECT_EQ(RunUntil(2), 0);
  std::vector<std::string> expected;
  for (const LoadedPicture& picture : PicturesInLoadingOrder()) expected.push_back(picture.name);
  expected.erase(expected.begin(), expected.begin() + failing);
  EXPECT_EQ(held, expected);
}

INSTANTIATE_TEST_SUITE_P(Loads, FirstLoadsFail, ::testing::Range(0, 25));

struct StepsTried {
  std::string message;
  int displayAttempts = 0;
  int soundLoads = 0;
  int bitmapLoads = 0;
  bool operator==(const StepsTried&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StepsTried& s) {
  return out << "\"" << s.message << "\" after " << s.displayAttempts << " display, "
             << s.soundLoads << " sound, " << s.bitmapLoads << " bitmap attempts";
}

// The input devices come first, then the display, then the three sounds in
// the order Shot, Empty, Load1, and only then any picture.
TEST(StartUp, InputThenDisplayThenTheSoundsComeBeforeAnyPicture) {
  Prepare();
  headless::FailAlways(headless::kFailInputCreate);
  headless::FailFor(headless::kFailAudioLoad, "Shot.wav");
  headless::FailFor(headless::kFailAudioLoad, "Load1.wav");
  std::vector<StepsTried> reports;
  headless::WhileMessageBoxOpen([&reports](const headless::MessageBoxRecord& box) {
    reports.push_back({box.text, headless::AttemptCount(headless::kFailDisplayCreate),
                       headless::AttemptCount(headless::kFailAudioLoad),
                       headless::AttemptCount(headless::kFailBitmapLoad)});
  });
  EXPECT_EQ(RunUntil(2), 0);
  const std::vector<StepsTried> expected = {
      {"Fehler beim Anlegen des DirectInput8-Objekts", 0, 0, 0},
      {"Fehler beim Laden der Datei", 1, 1, 0},
      {"Fehler beim Laden der Datei", 1, 3, 0},
  };
  EXPECT_EQ(reports, expected);
  EXPECT_GT(headless::AttemptCount(headless::kFailBitmapLoad), 0);
}

// Without a display nothing after it is tried.
TEST(StartUp, AFailedDisplayComesAfterTheInputAndBeforeEverythingElse) {
  Prepare();
  headless::FailAlways(headless::kFailInputCreate);
  headless::FailAlways(headless::kFailDisplayCreate);
  EXPECT_EQ(RunUntil(2), 1);
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "Fehler beim Anlegen des DirectInput8-Objekts");
  EXPECT_EQ(headless::MessageBoxes()[1].text, "Fehler beim Anlegen des DirectDraw-Objekts");
  EXPECT_EQ(headless::AttemptCount(headless::kFailAudioLoad), 0);
  EXPECT_EQ(headless::AttemptCount(headless::kFailBitmapLoad), 0);
}

// The pixel format is known before the font is taken: the font's magenta
// is its colour key, so a keyed copy of the font leaves those pixels alone.
TEST(StartUp, TheFontIsKeyedWithTheDetectedMagenta) {
  Prepare();
  int keyed = 0;
  int wrong = 0;
  headless::AtFrame(1, [&keyed, &wrong] {
    Surface* font = FontSprite.GetSurface();
    ASSERT_NE(font, nullptr);
    OwnedSurface black = displayDevice.CreateBlankSurface(font->Width(), font->Height());
    ASSERT_NE(black, nullptr);
    black->ColorFill(nullptr, 0);
    black->FastCopy(0, 0, font, {0, 0, font->Width(), font->Height()},
                    platform::kFastCopySourceColorKey);
    for (int32_t y = 0; y < font->Height(); ++y) {
      for (int32_t x = 0; x < font->Width(); ++x) {
        const bool isKey = font->GetPixel(x, y) == Key();
        keyed += isKey ? 1 : 0;
        if (black->GetPixel(x, y) != (isKey ? 0 : font->GetPixel(x, y))) ++wrong;
      }
    }
  });
  EXPECT_EQ(RunUntil(2), 0);
  EXPECT_GT(keyed, 0);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace screens
