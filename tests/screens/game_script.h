#pragma once
// Scripted play of the real game on the headless backend: clicks as a person
// makes them (pressed, held over frames, released), and a record of the game's
// state at every flip plus copies of chosen frames.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/screen.h"
#include "game/random.h"
#include "platform/cursor.h"
#include "platform/headless/audio_control.h"
#include "platform/headless/control.h"
#include "platform/headless/input_control.h"
#include "tests/support/menu_points.h"
#include "tests/support/posix.h"
#include "tests/support/scenario.h"

namespace screens {

namespace headless = platform::headless;
using platform::Point;

inline constexpr int kLeftButton = 0;
inline constexpr int kRightButton = 1;
// How long a person's click holds the button.
inline constexpr int kClickFrames = 3;

// Points inside the menu's buttons and the back areas.
inline constexpr Point kStartButton{testsupport::kStartPoint.x, testsupport::kStartPoint.y};
inline constexpr Point kOptionsButton{400, 340};
inline constexpr Point kHighscoreButton{400, 430};
inline constexpr Point kCreditsButton{500, 520};
inline constexpr Point kExitButton{500, 610};
inline constexpr Point kBackArea{750, 690};
inline constexpr Point kFirstSwitch{785, 290};
inline constexpr Point kSoundSwitch{785, 457};

// A fresh backend with a fixed generator, so every run is the same.
inline void Prepare() {
  headless::Reset();
  ClearForcedDraws();
  SeedRandom(1);
}

// A fresh backend seeded from the clock, as the game is.
inline void PrepareLikeTheGame() {
  headless::Reset();
  ClearForcedDraws();
  SeedRandomWithTime();
}

// Runs `record`, which ends its process with _exit, in a forked child
// process and expects that process to end with status 0.
inline void RecordInAChildProcess(const std::string& path,
                                  void (*record)(const std::string& path)) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) record(path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Puts the cursor on a live target above the firing line, as a player aims,
// so shots hit whatever the seed.
inline void AimAtATarget() {
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    Target& target = targetField.TargetAt(slot);
    const int32_t x = target.PosX() + 10, y = target.PosY() + 10;
    if (target.IsAlive() && x > 0 && x < 1014 && y > 0 && y < 570) {
      headless::MoveCursor(x, y);
      return;
    }
  }
}

inline void PressAt(int frame, Point at, int button = kLeftButton) {
  headless::AtFrame(frame, [at, button] {
    headless::MoveCursor(at.x, at.y);
    headless::PressButton(button);
  });
}

inline void ReleaseAt(int frame, int button = kLeftButton) {
  headless::AtFrame(frame, [button] { headless::ReleaseButton(button); });
}

inline void ClickAt(int frame, Point at, int button = kLeftButton, int held = kClickFrames) {
  PressAt(frame, at, button);
  ReleaseAt(frame + held, button);
}

// A finger as the browser gives it: a tap (press and release at once) at
// touchdown, the left button held on from the long press, let go at the lift.
inline constexpr int kLongPressFrames = 24;  // 400 ms
inline void LongTouchAt(int frame, Point at, int liftFrame) {
  headless::AtFrame(frame, [at] {
    headless::MoveCursor(at.x, at.y);
    headless::PressButton(kLeftButton);
    headless::ReleaseButton(kLeftButton);
  });
  headless::AtFrame(frame + kLongPressFrames, [] { headless::HoldButtonOn(kLeftButton); });
  ReleaseAt(liftFrame);
}

inline void KeyDownAt(int frame, uint8_t key) {
  headless::AtFrame(frame, [key] { headless::PressKey(key); });
}

inline void KeyUpAt(int frame, uint8_t key) {
  headless::AtFrame(frame, [key] { headless::ReleaseKey(key); });
}

// Every planned spawn draws its band first; band 1 plans nothing, so these
// draws keep the field empty for that many in-game frames.
inline void NoTargetsFor(int frames) {
  for (int i = 0; i < frames; ++i) ForceDraws({1});
}

// Runs the game until the close request at endFrame; the entry's result.
inline int RunUntil(int endFrame) {
  headless::AtFrame(endFrame, [] { headless::RequestClose(); });
  return testsupport::RunGame();
}

// What a target slot holds.
struct TargetState {
  bool alive = false;
  TargetKind kind = LRaven;
  int32_t x = 0;
  int32_t laneY = 0;
  int32_t posX = 0;
  int32_t posY = 0;
  int32_t hitPoints = 0;
  double diveTimer = 0.0;
  int32_t column = 0;
  bool operator==(const TargetState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TargetState& t) {
  return out << (t.alive ? "alive " : "gone ") << t.kind << " x " << t.x << " lane " << t.laneY
             << " at (" << t.posX << ", " << t.posY << ") hp " << t.hitPoints << " dive "
             << t.diveTimer << " column " << t.column;
}

inline std::array<TargetState, kTargetSlots> Targets() {
  std::array<TargetState, kTargetSlots> targets;
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    Target& t = targetField.TargetAt(slot);
    targets[size_t(slot)] = {t.IsAlive(), t.kind,      t.x,         t.laneY,          t.PosX(),
                             t.PosY(),    t.hitPoints, t.diveTimer, t.CurrentColumn()};
  }
  return targets;
}

// The game as it stood when a frame was flipped.
struct FrameState {
  Screen screen = Menu;
  int32_t ammo = 0;
  bool shooting = false;
  bool reloading = false;
  float shotTimer = 0.0f;
  int32_t score = 0;
  bool firstOption = false;
  bool soundOn = false;
  Point gun;  // the top left of the gun sprites
  int32_t scoreTextX = 0;
  int32_t scoreTextWidth = 0;
  int32_t aliveCount = 0;
  std::array<TargetState, kTargetSlots> targets;
};

class Recorder {
 public:
  explicit Recorder(std::set<int> framesToKeep = {}) : keep(std::move(framesToKeep)) {
    headless::OnFlip([this](const headless::Frame& frame) { Record(frame); });
  }

  const FrameState& State(int frame) const { return states.at(size_t(frame)); }
  const headless::Frame& Frame(int frame) const { return frames.at(frame); }
  int Frames() const { return int(states.size()); }

 private:
  void Record(const headless::Frame& frame) {
    FrameState state;
    state.screen = currentScreen;
    state.ammo = player.GetAmmo();
    state.shooting = player.IsShooting();
    state.reloading = player.IsReloading();
    state.shotTimer = player.ShotTimer();
    state.score = player.GetScore();
    state.firstOption = player.IsFirstOptionOn();
    state.soundOn = player.IsSoundOn();
    state.gun = {player.GunSprite(GunLoaded).PosX(), player.GunSprite(GunLoaded).PosY()};
    state.scoreTextX = ScoreText.PosX();
    state.scoreTextWidth = ScoreText.Width();
    state.aliveCount = targetField.AliveCount();
    state.targets = Targets();
    states.push_back(state);
    if (keep.count(frame.index) != 0) frames[frame.index] = frame;
  }

  std::set<int> keep;
  std::vector<FrameState> states;
  std::map<int, headless::Frame> frames;
};

struct Effect {
  std::string name;
  int frame = 0;
  bool operator==(const Effect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Effect& effect) {
  return out << effect.name << "@" << effect.frame;
}

// Every effect played, with the frame whose passes started it.
inline std::vector<Effect> Effects() {
  std::vector<Effect> effects;
  for (const headless::PlaybackRecord& record : headless::Playbacks()) {
    effects.push_back({record.effect, record.frame});
  }
  return effects;
}

}  // namespace screens
