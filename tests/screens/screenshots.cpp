// Plays the real game once on the headless backend with scripted input and
// saves a picture of every screen into the folder named on the command line:
// menu, options (sound switched off), highscore, credits, and play with
// targets on the water and in the sky, shots fired and a score; in German,
// or in the language --language names.
// zozez_screenshots [--language de|en] OUTPUT_FOLDER (run in the data folder)
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "app/screen.h"
#include "game/random.h"
#include "platform/entry.h"
#include "platform/headless/control.h"
#include "platform/headless/input_control.h"
#include "tests/support/menu_points.h"

namespace headless = platform::headless;
using platform::Point;

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kClickFrames = 3;
constexpr uint32_t kSeed = 7;
constexpr int32_t kSceneWidth = 1024;

constexpr Point kStartButton{testsupport::kStartPoint.x, testsupport::kStartPoint.y};
constexpr Point kOptionsButton{400, 340};
constexpr Point kHighscoreButton{400, 430};
constexpr Point kCreditsButton{500, 520};
constexpr Point kBackArea{750, 690};
constexpr Point kSoundSwitch{785, 457};

// The script, by frame.
constexpr int kSaveMenu = 2;
constexpr int kToOptions = 4;
constexpr int kSoundOff = 8;
constexpr int kSaveOptions = 14;
constexpr int kToHighscore = 20;
constexpr int kSaveHighscore = 24;
constexpr int kToCredits = 30;
constexpr int kSaveCredits = 34;
constexpr int kToPlay = 40;
// A few ravens are shot down; later shots go between the sky and the water,
// so the targets stay, until a frame shows both bands busy.
constexpr int kFirstHunt = 150;
constexpr int kHunts = 3;
constexpr int kFirstMiss = 200;
constexpr int kShotEvery = 8;
constexpr int kGiveUp = 3000;
constexpr Point kBetweenTheBands{512, 240};
constexpr int kInViewPerBand = 2;

void ClickAt(int frame, Point at, int button = kLeftButton) {
  headless::AtFrame(frame, [at, button] {
    headless::MoveCursor(at.x, at.y);
    headless::PressButton(button);
  });
  headless::AtFrame(frame + kClickFrames, [button] { headless::ReleaseButton(button); });
}

bool IsRaven(const Target& target) { return target.kind == LRaven || target.kind == RRaven; }

// Alive, with its whole first hit box over the scene.
bool InView(const Target& target) {
  return target.IsAlive() && target.x + target.hitBox1.left >= 0 &&
         target.x + target.hitBox1.right < kSceneWidth;
}

// Fires at the first raven wholly in view, if there is one.
void HuntRaven() {
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    const Target& target = targetField.TargetAt(slot);
    if (!IsRaven(target) || !InView(target)) continue;
    headless::MoveCursor(target.x + (target.hitBox1.left + target.hitBox1.right) / 2,
                         target.top + (target.hitBox1.top + target.hitBox1.bottom) / 2);
    headless::PressButton(kLeftButton);
    return;
  }
}

// A shot that hits nothing, or a reload once the magazine is empty.
void ShootOrReload() {
  headless::MoveCursor(kBetweenTheBands.x, kBetweenTheBands.y);
  headless::PressButton(player.GetAmmo() > 0 ? kLeftButton : kRightButton);
}

void ReleaseBoth() {
  headless::ReleaseButton(kLeftButton);
  headless::ReleaseButton(kRightButton);
}

void ScriptTheVisit() {
  ClickAt(kToOptions, kOptionsButton);
  ClickAt(kSoundOff, kSoundSwitch);
  ClickAt(kSaveOptions + 2, kBackArea);
  ClickAt(kToHighscore, kHighscoreButton);
  ClickAt(kSaveHighscore + 2, kBackArea);
  ClickAt(kToCredits, kCreditsButton);
  ClickAt(kSaveCredits + 2, kBackArea);
  ClickAt(kToPlay, kStartButton);
  for (int hunt = 0; hunt < kHunts; ++hunt) {
    headless::AtFrame(kFirstHunt + hunt * kShotEvery, HuntRaven);
    headless::AtFrame(kFirstHunt + hunt * kShotEvery + kClickFrames, ReleaseBoth);
  }
  for (int frame = kFirstMiss; frame < kGiveUp; frame += kShotEvery) {
    headless::AtFrame(frame, ShootOrReload);
    headless::AtFrame(frame + kClickFrames, ReleaseBoth);
  }
  headless::SetFrameLimit(kGiveUp);
}

// Play worth a picture: a shot just fired, a score, and at least two
// targets wholly in view in the sky and two on the water.
bool PlayLooksRight() {
  int sky = 0;
  int water = 0;
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    const Target& target = targetField.TargetAt(slot);
    if (InView(target)) (IsRaven(target) ? sky : water) += 1;
  }
  return currentScreen == InGame && player.IsShooting() && player.GetScore() > 0 &&
         sky >= kInViewPerBand && water >= kInViewPerBand;
}

// Saves the menu screens at their frames and play at the first frame that
// looks right, then ends the game; false once a save failed.
bool saved = true;
bool playSaved = false;

void Save(const headless::Frame& frame, const std::string& path) {
  if (headless::SaveFrame(frame, path)) return;
  std::fprintf(stderr, "could not write %s\n", path.c_str());
  saved = false;
}

void SaveFramesInto(const std::string& folder) {
  static const std::map<int, std::string> kNames = {{kSaveMenu, "menu.bmp"},
                                                    {kSaveOptions, "options.bmp"},
                                                    {kSaveHighscore, "highscore.bmp"},
                                                    {kSaveCredits, "credits.bmp"}};
  headless::OnFlip([folder](const headless::Frame& frame) {
    const auto name = kNames.find(frame.index);
    if (name != kNames.end()) Save(frame, folder + "/" + name->second);
    if (frame.index < kFirstMiss || playSaved || !PlayLooksRight()) return;
    Save(frame, folder + "/play.bmp");
    playSaved = true;
    std::printf("play.bmp: frame %d, score %d, %d shots left\n", frame.index, player.GetScore(),
                player.GetAmmo());
    headless::RequestClose();
  });
}

}  // namespace

int main(int argc, char** argv) {
  texts::Language language = texts::Language::German;
  const bool languageNamed = argc == 4 && std::string_view(argv[1]) == "--language";
  if (!(argc == 2 || (languageNamed && texts::LanguageOfCode(argv[2], language)))) {
    std::fprintf(stderr, "usage: %s [--language de|en] OUTPUT_FOLDER (run in the data folder)\n",
                 argv[0]);
    return 2;
  }
  const char* folder = argv[argc - 1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "could not make %s: %s\n", folder, error.message().c_str());
    return 1;
  }
  headless::Reset();
  headless::SetLanguage(language);
  SeedRandom(kSeed);
  ScriptTheVisit();
  SaveFramesInto(folder);
  char commandLine[] = "";
  if (WinMain(nullptr, nullptr, commandLine, 1) != 0) {
    std::fprintf(stderr, "the game could not start\n");
    return 1;
  }
  if (!playSaved) {
    std::fprintf(stderr, "no frame of play showed targets in both bands, a score and a shot\n");
    return 1;
  }
  return saved ? 0 : 1;
}
