// The score as play draws it, a target shot down paying into it, and play
// standing still while the menu is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/glyph_table.h"
#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

constexpr int kStartFrame = 1;
constexpr int32_t kGlyph = GlyphTable::kCellSize;
constexpr int32_t kScoreRight = 1004;
constexpr int32_t kScoreTop = 20;

// Play on the in-game background with the score text drawn left to right
// from scoreLeft.
Scene ScoreScene(const std::string& text, int32_t scoreLeft) {
  Scene scene = BackgroundScene("GFX\\BG_InGame.bmp");
  const Picture font = LoadPicture("GFX\\Font.bmp", 320, 320);
  for (size_t i = 0; i < text.size(); ++i) {
    const std::optional<GlyphCell> cell = GlyphTable::Find(static_cast<unsigned char>(text[i]));
    EXPECT_TRUE(cell.has_value()) << text[i];
    if (!cell) continue;
    const platform::Rect rect{cell->column * kGlyph, cell->row * kGlyph,
                              (cell->column + 1) * kGlyph, (cell->row + 1) * kGlyph};
    scene.Paint(Cut(font, rect), scoreLeft + int32_t(i) * kGlyph, kScoreTop);
  }
  return scene;
}

// The band at the top right, from one glyph left of the text to the edge.
platform::Rect ScoreBand(int32_t scoreLeft) {
  return {scoreLeft - kGlyph, kScoreTop, kSceneWidth, kScoreTop + kGlyph};
}

struct ScoreCase {
  const char* name;
  int32_t score;
  const char* text;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class ScoreDisplay : public ::testing::TestWithParam<ScoreCase> {};

// Four glyphs fill 128 x 32 at (876, 20); each further one widens the text
// by a glyph to the left, the right edge staying at 1004.
TEST_P(ScoreDisplay, IsDrawnWholeWithItsRightEdgeAt1004) {
  const ScoreCase& c = GetParam();
  Prepare();
  NoTargetsFor(50);
  Recorder recorder({10});
  ClickAt(kStartFrame, kStartButton);
  headless::AtFrame(10, [&c] { player.AddScore(c.score); });
  EXPECT_EQ(RunUntil(12), 0);
  const int32_t width = kGlyph * std::max<int32_t>(4, int32_t(std::string(c.text).size()));
  const int32_t left = kScoreRight - width;
  EXPECT_EQ(recorder.State(10).scoreTextWidth, width);
  EXPECT_EQ(recorder.State(10).scoreTextX, left);
  EXPECT_TRUE(Shows(recorder.Frame(10), ScoreScene(c.text, left), ScoreBand(left)));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreDisplay,
                         ::testing::Values(ScoreCase{"Zero", 0, "0"},
                                           ScoreCase{"FourDigits", 1234, "1234"},
                                           ScoreCase{"FiveDigits", 12345, "12345"},
                                           ScoreCase{"Negative", -1234, "-1234"},
                                           ScoreCase{"Largest", 2147483647, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fish comes up on lane 530 at x = 500 (depth 100: a 200 x 120 frame from
// y = 410, hit inside 500 < x < 699, 410 < y < 529). The draws: water band,
// lane, kind, place; then nothing is planned any more.
void SurfaceOneFish() {
  ForceDraws({2, 160, 8, 300});
  NoTargetsFor(100);
}

// Two hits take its two hit points; the second pays 10 in the same frame.
// The first shot kicks the cursor to y = 410, on the box's edge: the shot
// lands where the cursor stood before the recoil.
TEST(ScoreScenario, FishShotDownPaysItsScoreIntoTheText) {
  Prepare();
  SurfaceOneFish();
  Recorder recorder({13, 14});
  ClickAt(kStartFrame, kStartButton);
  ClickAt(10, {600, 470});
  ClickAt(14, {600, 470});
  EXPECT_EQ(RunUntil(16), 0);
  const TargetState& fish = recorder.State(kStartFrame).targets[kTargetSlots - 1];
  ASSERT_TRUE(fish.alive);
  EXPECT_EQ(fish.kind, Fish);
  EXPECT_EQ(fish.posX, 500);
  EXPECT_EQ(recorder.State(13).score, 0);
  EXPECT_EQ(recorder.State(13).targets[kTargetSlots - 1].hitPoints, 1);
  EXPECT_EQ(recorder.State(14).score, 10);
  EXPECT_EQ(recorder.State(14).aliveCount, 0);
  EXPECT_TRUE(Shows(recorder.Frame(13), ScoreScene("0", 876), ScoreBand(876)));
  EXPECT_TRUE(Shows(recorder.Frame(14), ScoreScene("10", 876), ScoreBand(876)));
}

// A score that reads the same is not rendered again: no surface is made in
// the frames it stands still. A surface that cannot be made (frame 30) is
// asked for again the next frame, and the text then shows.
TEST(ScoreScenario, TextIsRenderedOnlyWhenItChanges) {
  Prepare();
  NoTargetsFor(60);
  Recorder recorder({40});
  ClickAt(kStartFrame, kStartButton);
  int attemptsAt20 = 0;
  int attemptsAt29 = 0;
  headless::AtFrame(20,
                    [&] { attemptsAt20 = headless::AttemptCount(headless::kFailSurfaceCreate); });
  headless::AtFrame(29, [&] {
    attemptsAt29 = headless::AttemptCount(headless::kFailSurfaceCreate);
    player.AddScore(5);
    headless::FailNext(headless::kFailSurfaceCreate);
  });
  EXPECT_EQ(RunUntil(42), 0);
  EXPECT_EQ(attemptsAt29, attemptsAt20);
  EXPECT_EQ(headless::AttemptCount(headless::kFailSurfaceCreate), attemptsAt29 + 2);
  EXPECT_TRUE(Shows(recorder.Frame(40), ScoreScene("5", 876), ScoreBand(876)));
}

// Escape at frame 81, Start again at frame 100: nothing moves or ticks in
// between, and play goes on from where it stood.
TEST(ScoreScenario, LeavingPlayAndComingBackLeavesEverythingWhereItWas) {
  constexpr int kLeave = 81;
  constexpr int kBack = 100;
  Prepare();
  Recorder recorder;
  ClickAt(kStartFrame, kStartButton);
  ClickAt(kLeave - 2, {300, 300});
  KeyDownAt(kLeave, platform::kKeyEscape);
  KeyUpAt(kLeave + 2, platform::kKeyEscape);
  ClickAt(kBack, kStartButton);
  std::array<TargetState, kTargetSlots> beforeStart;
  headless::AtFrame(kBack, [&beforeStart] { beforeStart = Targets(); });
  EXPECT_EQ(RunUntil(kBack + 3), 0);
  const FrameState& left = recorder.State(kLeave - 1);
  ASSERT_GT(left.aliveCount, 1);
  for (int frame = kLeave; frame < kBack; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(recorder.State(frame).screen, Menu);
    EXPECT_EQ(recorder.State(frame).targets, left.targets);
    EXPECT_EQ(recorder.State(frame).shotTimer, left.shotTimer);
  }
  EXPECT_EQ(beforeStart, left.targets);
  const FrameState& back = recorder.State(kBack);
  EXPECT_EQ(back.screen, InGame);
  EXPECT_EQ(back.score, left.score);
  EXPECT_EQ(back.ammo, kMagazineSize - 1);
  // Shot in frame 79: 60 - 2 x 16 left when play was left, one tick more now.
  EXPECT_EQ(left.shotTimer, 28.0f);
  EXPECT_EQ(back.shotTimer, 12.0f);
}

}  // namespace
}  // namespace screens
