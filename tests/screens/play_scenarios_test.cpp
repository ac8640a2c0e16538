// Play driven by scripted mouse and keyboard input in the real game: firing,
// reloading, recoil, leaving with Escape and the sound switch. The field is
// kept empty, so no shot can hit anything.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

constexpr int kPlayFrames = 200;
constexpr int kStartFrame = 1;
constexpr Point kAim{300, 300};
constexpr Point kGauge{950, 620};
constexpr int32_t kGaugeEntryWidth = 56;
constexpr int32_t kGaugeHeight = 128;
const Effect Shot(int frame) { return {"Shot.wav", frame}; }
const Effect Empty(int frame) { return {"Empty.wav", frame}; }
const Effect Load(int frame) { return {"Load1.wav", frame}; }

// Play from kStartFrame on, with no target ever planned.
void StartEmptyPlay() {
  Prepare();
  NoTargetsFor(kPlayFrames);
  ClickAt(kStartFrame, kStartButton);
}

Picture GunPicture(GunLook look) {
  constexpr const char* kFiles[kGunLooks] = {"GFX\\Gun_Loaded.bmp", "GFX\\Gun_Empty.bmp",
                                             "GFX\\Gun_Shooting.bmp", "GFX\\Gun_Loading.bmp"};
  return LoadPicture(kFiles[look], 475, 400);
}

// The gauge entry for a count: its part of the strip, last column left out.
Picture GaugeEntry(int32_t shots) {
  const Picture strip = LoadPicture("GFX\\Ammunition.bmp", 448, kGaugeHeight);
  const int32_t left = shots * kGaugeEntryWidth;
  return Cut(strip, {left, 0, left + kGaugeEntryWidth - 1, kGaugeHeight});
}

// The gun in exactly this look, and the gauge entry for the count.
void ExpectGunAndGauge(const Recorder& recorder, int frame, GunLook look, int32_t shots) {
  SCOPED_TRACE(frame);
  const headless::Frame& shown = recorder.Frame(frame);
  const Point gun = recorder.State(frame).gun;
  for (int other = 0; other < kGunLooks; ++other) {
    const bool drawn = ShowsSprite(shown, GunPicture(GunLook(other)), gun.x, gun.y);
    EXPECT_EQ(drawn, other == look) << "gun look " << other;
  }
  EXPECT_TRUE(ShowsSprite(shown, GaugeEntry(shots), kGauge.x, kGauge.y));
}

TEST(Play, ClickOnStartNeverFires) {
  Prepare();
  NoTargetsFor(kPlayFrames);
  Recorder recorder({6});
  PressAt(kStartFrame, kStartButton);  // held on into play
  ReleaseAt(10);
  EXPECT_EQ(RunUntil(14), 0);
  for (int frame = kStartFrame; frame < 14; ++frame) {
    EXPECT_EQ(recorder.State(frame).screen, InGame) << frame;
    EXPECT_EQ(recorder.State(frame).ammo, kMagazineSize) << frame;
  }
  EXPECT_TRUE(Effects().empty());
  ExpectGunAndGauge(recorder, 6, GunLoaded, kMagazineSize);
}

// A finger held a second on Start opens play without a shot: the press that
// started was forgotten with the screen change, and its long press holds
// nothing on.
TEST(Play, LongTouchOnStartNeverFires) {
  Prepare();
  NoTargetsFor(kPlayFrames);
  Recorder recorder({40});
  LongTouchAt(kStartFrame, kStartButton, 61);
  EXPECT_EQ(RunUntil(66), 0);
  for (int frame = kStartFrame; frame < 66; ++frame) {
    EXPECT_EQ(recorder.State(frame).screen, InGame) << frame;
    EXPECT_EQ(recorder.State(frame).ammo, kMagazineSize) << frame;
  }
  EXPECT_TRUE(Effects().empty());
  ExpectGunAndGauge(recorder, 40, GunLoaded, kMagazineSize);
}

// In play the tap fires once, and from the long press on the gun fires on as
// for a held button: every fourth frame, then the empty click.
TEST(Play, LongTouchFiresOnceThenOnFromTheLongPress) {
  StartEmptyPlay();
  LongTouchAt(10, kAim, 70);
  EXPECT_EQ(RunUntil(75), 0);
  std::vector<Effect> expected{Shot(10)};
  const int heldFrom = 10 + kLongPressFrames;
  for (int shot = 1; shot < kMagazineSize; ++shot) expected.push_back(Shot(heldFrom + 4 * (shot - 1)));
  for (int frame = heldFrom + 4 * (kMagazineSize - 1); frame < 70; ++frame) {
    expected.push_back(Empty(frame));
  }
  EXPECT_EQ(Effects(), expected);
}

struct ClickCase {
  const char* name;
  Point at;
  bool fires;
  Point recoil;  // where the shot kicks the cursor
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class LeftClick : public ::testing::TestWithParam<ClickCase> {};

// A shot that hits nothing still costs a shot, pays 0 and kicks the cursor.
TEST_P(LeftClick, FiresAboveTheFiringLineOnly) {
  const ClickCase& c = GetParam();
  StartEmptyPlay();
  Recorder recorder({10});
  ClickAt(10, c.at);
  EXPECT_EQ(RunUntil(16), 0);
  const FrameState& state = recorder.State(10);
  EXPECT_EQ(state.ammo, c.fires ? kMagazineSize - 1 : kMagazineSize);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.shooting, c.fires);
  const std::vector<Effect> none;
  EXPECT_EQ(Effects(), c.fires ? std::vector<Effect>{Shot(10)} : none);
  const std::vector<Point>& sets = headless::CursorSets();
  ASSERT_EQ(sets.size(), c.fires ? 1u : 0u);
  if (c.fires) {
    EXPECT_EQ(sets[0].x, c.recoil.x);
    EXPECT_EQ(sets[0].y, c.recoil.y);
  }
  ExpectGunAndGauge(recorder, 10, c.fires ? GunShooting : GunLoaded, state.ammo);
}

INSTANTIATE_TEST_SUITE_P(
    FiringLine, LeftClick,
    ::testing::Values(ClickCase{"HitsNothing", {400, 300}, true, {400, 240}},
                      ClickCase{"RecoilStopsAtTheTop", {400, 30}, true, {400, 0}},
                      ClickCase{"JustAboveTheLine", {400, 579}, true, {400, 519}},
                      ClickCase{"OnTheFiringLine", {400, 580}, false, {}},
                      ClickCase{"BelowTheLine", {400, 700}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Seven shots four frames apart, then the empty click in every frame held.
TEST(Play, HeldButtonFiresEveryFourthFrameThenClicksEmpty) {
  StartEmptyPlay();
  Recorder recorder({34, 40});
  PressAt(10, {300, 560});
  ReleaseAt(45);
  EXPECT_EQ(RunUntil(50), 0);
  std::vector<Effect> expected;
  for (int shot = 0; shot < kMagazineSize; ++shot) expected.push_back(Shot(10 + 4 * shot));
  for (int frame = 38; frame < 45; ++frame) expected.push_back(Empty(frame));
  EXPECT_EQ(Effects(), expected);
  EXPECT_EQ(headless::CursorSets().back().y, 560 - 7 * 60);
  ExpectGunAndGauge(recorder, 34, GunShooting, 0);
  ExpectGunAndGauge(recorder, 40, GunEmpty, 0);
  EXPECT_FALSE(recorder.State(40).shooting);
}

struct BothButtonsCase {
  const char* name;
  int shotsBefore;    // fired from frame 10 on, four frames apart
  bool shotUnderWay;  // one more in frame 38, still locking the gun in frame 40
  std::vector<Effect> effects;
  bool shooting;
  GunLook look;
};

void PrintTo(const BothButtonsCase& c, std::ostream* out) { *out << c.name; }

class BothButtons : public ::testing::TestWithParam<BothButtonsCase> {};

// The fire rule goes first, then the reload sees fewer than 7 shots; the
// magazine ends full. Both presses come in frame 40.
TEST_P(BothButtons, FireRuleActsBeforeTheReloadRule) {
  const BothButtonsCase& c = GetParam();
  StartEmptyPlay();
  Recorder recorder({40, 43});
  if (c.shotsBefore > 0) {
    PressAt(10, kAim);
    ReleaseAt(10 + 4 * (c.shotsBefore - 1) + 2);
  }
  if (c.shotUnderWay) ClickAt(38, kAim, kLeftButton, 1);
  PressAt(40, kAim, kLeftButton);
  PressAt(40, kAim, kRightButton);
  ReleaseAt(44, kLeftButton);
  ReleaseAt(44, kRightButton);
  EXPECT_EQ(RunUntil(46), 0);
  std::vector<Effect> atForty;
  for (const Effect& effect : Effects()) {
    if (effect.frame == 40) atForty.push_back(effect);
  }
  EXPECT_EQ(atForty, c.effects);
  const FrameState& state = recorder.State(40);
  EXPECT_EQ(state.ammo, kMagazineSize);
  EXPECT_EQ(state.shooting, c.shooting);
  EXPECT_TRUE(state.reloading);
  ExpectGunAndGauge(recorder, 40, c.look, kMagazineSize);
  ExpectGunAndGauge(recorder, 43, GunLoading, kMagazineSize);
}

INSTANTIATE_TEST_SUITE_P(
    Magazine, BothButtons,
    ::testing::Values(
        BothButtonsCase{"Full", 0, false, {Shot(40), Load(40)}, true, GunShooting},
        BothButtonsCase{"ShotsLeft", 3, false, {Shot(40), Load(40)}, true, GunShooting},
        BothButtonsCase{"Empty", kMagazineSize, false, {Empty(40), Load(40)}, false, GunLoading},
        BothButtonsCase{"ShotUnderWayOnlyReloads", 0, true, {Load(40)}, true, GunShooting}),
    [](const auto& info) { return std::string(info.param.name); });

// A right click on a full magazine does nothing. A reload started in frame 16
// ends in the update of frame 47, so the press of frame 47 still finds it and
// fires only in frame 48. Clicks of either button during it do nothing, not
// even the empty sound.
TEST(Play, ClicksWhileReloadingDoNothing) {
  StartEmptyPlay();
  Recorder recorder;
  ClickAt(5, kAim, kRightButton);
  ClickAt(10, kAim);
  ClickAt(16, kAim, kRightButton);
  ClickAt(22, kAim);
  ClickAt(28, kAim, kRightButton);
  PressAt(47, kAim);
  ReleaseAt(50);
  EXPECT_EQ(RunUntil(52), 0);
  EXPECT_EQ(Effects(), (std::vector<Effect>{Shot(10), Load(16), Shot(48)}));
  EXPECT_EQ(recorder.State(46).ammo, kMagazineSize);
  EXPECT_TRUE(recorder.State(46).reloading);
  EXPECT_FALSE(recorder.State(47).reloading);
}

// The shot is fired; the update of that frame no longer runs (the shot lock
// still holds its full 60 ms) and the frame shows the menu.
TEST(Play, EscapeAndShotInOneFrame) {
  StartEmptyPlay();
  Recorder recorder({10});
  KeyDownAt(10, platform::kKeyEscape);
  ClickAt(10, kAim);
  EXPECT_EQ(RunUntil(14), 0);
  EXPECT_EQ(Effects(), std::vector<Effect>{Shot(10)});
  const FrameState& state = recorder.State(10);
  EXPECT_EQ(state.screen, Menu);
  EXPECT_EQ(state.ammo, kMagazineSize - 1);
  EXPECT_TRUE(state.shooting);
  EXPECT_EQ(state.shotTimer, 60.0f);
  EXPECT_TRUE(Shows(recorder.Frame(10), BackgroundScene("GFX\\BG_Menu.bmp")));
}

// Each Start while Escape is held gives one frame of play, then the menu.
TEST(Play, StartWhileEscapeIsHeldShowsOneFrameOfPlay) {
  StartEmptyPlay();
  Recorder recorder({15, 16});
  KeyDownAt(10, platform::kKeyEscape);
  ClickAt(15, kStartButton);
  ClickAt(20, kStartButton);
  EXPECT_EQ(RunUntil(24), 0);
  for (int frame = 10; frame < 24; ++frame) {
    const bool inPlay = frame == 15 || frame == 20;
    EXPECT_EQ(recorder.State(frame).screen, inPlay ? InGame : Menu) << frame;
  }
  ExpectGunAndGauge(recorder, 15, GunLoaded, kMagazineSize);
  EXPECT_TRUE(Shows(recorder.Frame(16), BackgroundScene("GFX\\BG_Menu.bmp")));
  EXPECT_TRUE(Effects().empty());
}

// With the sound switch off everything happens as before, without a sound.
TEST(Play, SoundSwitchOffSilencesEveryEffect) {
  Prepare();
  NoTargetsFor(kPlayFrames);
  Recorder recorder;
  ClickAt(1, kOptionsButton);
  ClickAt(5, kSoundSwitch);
  ClickAt(9, kBackArea);
  ClickAt(13, kStartButton);
  ClickAt(20, kAim);
  ClickAt(26, kAim, kRightButton);
  PressAt(40, kAim);
  ReleaseAt(70);
  EXPECT_EQ(RunUntil(72), 0);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(recorder.State(20).ammo, kMagazineSize - 1);
  EXPECT_EQ(recorder.State(26).ammo, kMagazineSize);
  EXPECT_TRUE(recorder.State(26).reloading);
  // The reload of frame 26 ends in frame 57; three held shots follow.
  EXPECT_EQ(recorder.State(69).ammo, kMagazineSize - 3);
  EXPECT_EQ(headless::CursorSets().size(), 4u);
}

// The frames in which a box of this caption was shown.
std::vector<int> BoxFrames(const std::string& caption) {
  std::vector<int> frames;
  for (const headless::MessageBoxRecord& box : headless::MessageBoxes()) {
    if (box.caption == caption) frames.push_back(box.frame);
  }
  return frames;
}

struct MissingSoundCase {
  const char* name;
  const char* missing;
  bool emptyFirst;  // seven held shots before the two clicks
  int32_t ammoLeft;
};

void PrintTo(const MissingSoundCase& c, std::ostream* out) { *out << c.name; }

class MissingSound : public ::testing::TestWithParam<MissingSoundCase> {};

// Each click shows one box for the missing effect. The button is let go
// while the box is open, so its release goes to the box: the gun must stop
// there, and the next click must fire again.
TEST_P(MissingSound, OneBoxPerClickWhenTheButtonIsLetGoDuringTheBox) {
  const MissingSoundCase& c = GetParam();
  StartEmptyPlay();
  headless::FailFor(headless::kFailAudioLoad, c.missing);
  headless::WhileMessageBoxOpen([](const headless::MessageBoxRecord& box) {
    if (box.caption == "PlaySoundEffect") headless::ReleaseButton(kLeftButton);
  });
  Recorder recorder;
  if (c.emptyFirst) {
    PressAt(10, kAim);
    ReleaseAt(36);
  }
  PressAt(45, kAim);
  PressAt(60, kAim);
  EXPECT_EQ(RunUntil(80), 0);
  EXPECT_EQ(BoxFrames("AddSound").size(), 1u);
  EXPECT_EQ(BoxFrames("PlaySoundEffect"), (std::vector<int>{45, 60}));
  EXPECT_EQ(recorder.State(79).ammo, c.ammoLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingSound,
    ::testing::Values(MissingSoundCase{"ShotWav", "Shot.wav", false, kMagazineSize - 2},
                      MissingSoundCase{"EmptyWavWithTheMagazineEmpty", "Empty.wav", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Another window takes the focus while the button is held and the release
// happens there: the gun fires once, not on and on.
TEST(Play, ButtonLetGoWhileTheFocusIsAwayStopsTheGun) {
  StartEmptyPlay();
  Recorder recorder;
  PressAt(10, kAim);
  headless::AtFrame(12, [] { headless::LoseFocus(); });
  ReleaseAt(13);
  headless::AtFrame(20, [] { headless::GainFocus(); });
  ClickAt(40, kAim);
  EXPECT_EQ(RunUntil(50), 0);
  EXPECT_EQ(Effects(), (std::vector<Effect>{Shot(10), Shot(40)}));
  EXPECT_EQ(recorder.State(49).ammo, kMagazineSize - 2);
}

// A quick click (a touchpad's tap) whose press and release both come before
// one frame's mouse poll: the left one fires once, the right one reloads.
TEST(Play, ButtonsClickedWithinOneFrameFireOnceAndReload) {
  StartEmptyPlay();
  Recorder recorder;
  for (int button : {kLeftButton, kRightButton}) {
    const int frame = button == kLeftButton ? 10 : 40;
    headless::AtFrame(frame, [button] {
      headless::MoveCursor(kAim.x, kAim.y);
      headless::PressButton(button);
      headless::ReleaseButton(button);
    });
  }
  EXPECT_EQ(RunUntil(60), 0);
  EXPECT_EQ(Effects(), (std::vector<Effect>{Shot(10), Load(40)}));
  EXPECT_EQ(recorder.State(39).ammo, kMagazineSize - 1);
  EXPECT_TRUE(recorder.State(40).reloading);
}

// A tap whose press and release both come before one frame's keyboard read.
TEST(Play, EscapeTappedWithinOneFrameLeavesPlay) {
  StartEmptyPlay();
  Recorder recorder;
  headless::AtFrame(10, [] {
    headless::PressKey(platform::kKeyEscape);
    headless::ReleaseKey(platform::kKeyEscape);
  });
  EXPECT_EQ(RunUntil(14), 0);
  EXPECT_EQ(recorder.State(9).screen, InGame);
  for (int frame = 10; frame < 14; ++frame) EXPECT_EQ(recorder.State(frame).screen, Menu) << frame;
}

}  // namespace
}  // namespace screens
