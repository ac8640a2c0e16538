// Every frame of a scripted visit of all screens and a long play, checked two
// ways: each flipped frame the backend keeps equals the back buffer read in
// full (the backend copies only what changed), and, with ZOZEZ_FRAME_HASHES
// set to a file, the hash of every frame is written there, so two builds can
// be compared frame by frame.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/screens/game_script.h"

namespace screens {
namespace {

constexpr int kPlayFrames = 1500;

// The menu, each screen behind it and back, then play with the gun held
// down, the aim sweeping the water and a reload every 40 frames, Escape to the
// menu and a second game.
int ScriptVisitAndPlay() {
  int frame = 5;
  for (Point button : {kOptionsButton, kHighscoreButton, kCreditsButton}) {
    ClickAt(frame, button);
    ClickAt(frame + 20, kBackArea);
    frame += 40;
  }
  ClickAt(frame, kStartButton);
  frame += 10;
  PressAt(frame, Point{500, 450});
  for (int at = frame; at < frame + kPlayFrames; at += 40) {
    headless::AtFrame(at, [at] { headless::MoveCursor(200 + (at * 7) % 600, 300 + at % 200); });
    ClickAt(at + 30, Point{300 + at % 400, 450}, kRightButton);
  }
  frame += kPlayFrames;
  ReleaseAt(frame);
  headless::AtFrame(frame + 5, [] { headless::PressKey(platform::kKeyEscape); });
  headless::AtFrame(frame + 8, [] { headless::ReleaseKey(platform::kKeyEscape); });
  ClickAt(frame + 20, kStartButton);
  PressAt(frame + 40, Point{600, 400});
  ReleaseAt(frame + 200);
  return frame + 260;
}

TEST(FrameIdentity, EveryKeptFrameEqualsTheWholeBackBuffer) {
  Prepare();
  headless::AtFrame(ScriptVisitAndPlay(), [] { headless::RequestClose(); });
  std::vector<uint16_t> whole(size_t(1024) * 768);
  std::vector<uint64_t> hashes;
  int mismatches = 0;
  headless::OnFlip([&](const headless::Frame& frame) {
    displayDevice.GetBackBuffer()->ReadPixels(whole.data());
    if (frame.pixels != whole && ++mismatches <= 5) {
      ADD_FAILURE() << "frame " << frame.index << " differs from the back buffer";
    }
    hashes.push_back(testsupport::HashPixels(frame.pixels));
  });
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(player.GetScore(), 0);
  if (const char* path = std::getenv("ZOZEZ_FRAME_HASHES")) {
    FILE* out = std::fopen(path, "w");
    ASSERT_NE(out, nullptr);
    for (uint64_t hash : hashes) std::fprintf(out, "%016llx\n", (unsigned long long)hash);
    std::fclose(out);
  }
}

}  // namespace
}  // namespace screens
