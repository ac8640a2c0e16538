// The player: the gun following the cursor, the locks, the magazine, the
// score, the switches, and the sprites cut and placed by LoadSprites.
#include "game/player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/headless/input_control.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// The step handed to each tick. A shot lock of 60 runs 60, 44, 28, 12, 0, because the last step
// stops at zero instead of going to -4.
constexpr float kFrame = 16.0f;

// Calls the tick until the lock opens and returns how many calls that took. The lock and its tick
// are member pointers, so the same loop can serve any pair with these signatures.
int TicksUntilReleased(Player& player, bool (Player::*locked)() const,
                       void (Player::*tick)(float)) {
  int ticks = 0;
  // The cap of 1000 turns a lock that never opens into a failed comparison instead of a hanging
  // test.
  while ((player.*locked)() && ticks < 1000) {
    (player.*tick)(kFrame);
    ++ticks;
  }
  return ticks;
}

// --- the gun's place ---------------------------------------------------------

TEST(GunPlacement, TheTopFollowsTheCursorRowDownToTheFiringLine) {
  // The multiplication comes before the integer division, so the gun moves in small steps: row 4
  // gives 848 / 768 = 1 and a top of 369, while row 767 gives 211 and a top of 579.
  EXPECT_EQ(GunTopForCursorY(0), 368);
  for (int32_t y = 1; y < 768; ++y) {
    ASSERT_EQ(GunTopForCursorY(y), 368 + 212 * y / 768) << "cursor row " << y;
  }
  EXPECT_EQ(GunTopForCursorY(767), 579);
}

// Adds the game's picture files and a new player for each test to the ready display. The files are
// written to relative paths, so a test enters a temporary folder before it calls WriteGameFiles.
class PlayerTest : public GameFixture {
 protected:
  // A small picture of one colour, scaled up by the loader to its size.
  static void WritePicture(const std::string& name) {
    testsupport::WriteBytes("GFX/" + name, testsupport::BmpBytes(4, 4, [](int, int) {
                             return testsupport::Color{200, 100, 50};
                           }));
  }

  // Every strip column has its own colour, none of them magenta.
  static testsupport::Color StripColumn(int column) {
    // Red counts the column within a group of 32 in steps of 8, and green counts the group in
    // steps of 16. Column 56 becomes (192, 16, 0) and the last one, 447, becomes (248, 208, 0).
    // The steps are wide enough to stay distinct with five bits per channel, and blue stays 0, so
    // magenta cannot occur.
    return testsupport::Color{static_cast<uint8_t>((column % 32) * 8),
                              static_cast<uint8_t>((column / 32) * 16), 0};
  }

  static void WriteGameFiles() {
    std::filesystem::create_directory("GFX");
    for (const char* name :
         {"Gun_Loaded.bmp", "Gun_Empty.bmp", "Gun_Shooting.bmp", "Gun_Loading.bmp", "Marker.bmp"}) {
      WritePicture(name);
    }
    // The strip is 448 wide, which is eight gauge entries of 56 columns. The colour depends on x
    // alone, so a wrongly cut entry shows up in any row.
    testsupport::WriteBytes("GFX/Ammunition.bmp", testsupport::BmpBytes(448, 128, [](int x, int) {
                             return StripColumn(x);
                           }));
  }

  // Surfaces hold packed 16-bit pixels, so the expected colour goes through the same packing
  // before it is compared.
  uint16_t PackedColumn(int column) {
    const testsupport::Color color = StripColumn(column);
    return Packed(color.red, color.green, color.blue);
  }

  Player player;
};

// A cursor position and the gun position expected after it. For a cursor off the scene, left and
// top are the position the guns had before.
struct CursorCase {
  int32_t x;
  int32_t y;
  int32_t left;
  int32_t top;
};

void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.x << "," << c.y; }

class FollowCursorTest : public PlayerTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(FollowCursorTest, PlacesAllFourGunLooksOrLeavesThemForACursorOffTheScene) {
  const CursorCase& cursor = GetParam();
  // All four looks start from a known place that none of the on-scene cases leads to, so a look
  // that was not moved is noticed.
  for (GunLook look : {GunLoaded, GunEmpty, GunShooting, GunLoading}) {
    player.GunSprite(look).SetPosition(100, 400);
  }
  platform::headless::MoveCursor(cursor.x, cursor.y);
  player.FollowCursor();
  for (GunLook look : {GunLoaded, GunEmpty, GunShooting, GunLoading}) {
    EXPECT_EQ(player.GunSprite(look).PosX(), cursor.left) << "look " << look;
    EXPECT_EQ(player.GunSprite(look).PosY(), cursor.top) << "look " << look;
  }
  // Following the cursor moves the gun only. The gauge sprite is still at 0 because LoadSprites,
  // which places it, has not run here.
  EXPECT_EQ(player.AmmoSprite(7).PosX(), 0);
}

// On the scene the left edge is the cursor's x minus 182: 0 gives -182, 512 gives 330 and 1023
// gives 841. The last four cases are each one step outside an edge, where 1024 and 768 already
// count as off.
INSTANTIATE_TEST_SUITE_P(
    Cursor, FollowCursorTest,
    ::testing::Values(CursorCase{0, 0, -182, 368}, CursorCase{1023, 1, 841, 368},
                      CursorCase{512, 4, 330, 369}, CursorCase{512, 384, 330, 474},
                      CursorCase{512, 767, 330, 579}, CursorCase{-1, 384, 100, 400},
                      CursorCase{1024, 384, 100, 400}, CursorCase{512, -1, 100, 400},
                      CursorCase{512, 768, 100, 400}));

TEST_F(PlayerTest, AFailedCursorReadLeavesTheGunWhereItIs) {
  player.GunSprite(GunEmpty).SetPosition(100, 400);
  // A successful read of this position would put the gun at (-182, 368), so the unchanged (100,
  // 400) shows that the failed read was not used.
  platform::headless::MoveCursor(0, 0);
  platform::headless::FailNext(platform::headless::kFailCursorGet);
  player.FollowCursor();
  EXPECT_EQ(player.GunSprite(GunEmpty).PosX(), 100);
  EXPECT_EQ(player.GunSprite(GunEmpty).PosY(), 400);
}

// --- locks and magazine ------------------------------------------------------

TEST(PlayerLocks, AShotLocksForFourFramesAndUsesOneShot) {
  Player player;
  player.Fire();
  EXPECT_EQ(player.GetAmmo(), 6);
  EXPECT_EQ(player.ShotTimer(), 60.0f);
  player.TickShot(kFrame);
  EXPECT_EQ(player.ShotTimer(), 44.0f);
  // One tick has been spent above, and the remaining 44 needs three more: 28, 12, 0.
  EXPECT_EQ(TicksUntilReleased(player, &Player::IsShooting, &Player::TickShot), 3);
  EXPECT_EQ(player.ShotTimer(), 0.0f);
}

TEST(PlayerLocks, AReloadFillsTheMagazineAtOnceAndLocksForThirtyTwoFrames) {
  Player player;
  // The magazine starts with seven shots, so the eighth call finds it empty. The count has to stay
  // at 0 and not go below.
  for (int shot = 0; shot < 8; ++shot) player.Fire();
  EXPECT_EQ(player.GetAmmo(), 0);
  EXPECT_TRUE(player.IsShooting());
  player.Reload();
  EXPECT_EQ(player.GetAmmo(), 7);
  // Reloading refills the magazine but does not lift a running shot lock; the two locks are
  // independent.
  EXPECT_TRUE(player.IsShooting());
  EXPECT_TRUE(player.IsReloading());
  // The 31 ticks take 496 off a reload lock of 500. That leaves 4, so the lock is still closed
  // until the 32nd tick.
  for (int tick = 0; tick < 31; ++tick) player.TickReload(kFrame);
  EXPECT_EQ(player.ReloadTimer(), 4.0f);
  EXPECT_TRUE(player.IsReloading());
  player.TickReload(kFrame);
  EXPECT_FALSE(player.IsReloading());
  // Only TickShot runs the shot lock down, so after all these reload ticks it is still closed.
  EXPECT_TRUE(player.IsShooting());
}

TEST(PlayerLocks, TicksWithoutALockChangeNothing) {
  Player player;
  player.Fire();
  // Four ticks open the shot lock. The further calls then meet timers already at zero and must
  // neither make them negative nor close a lock.
  for (int tick = 0; tick < 4; ++tick) player.TickShot(kFrame);
  player.TickShot(kFrame);
  player.TickReload(kFrame);
  EXPECT_EQ(player.ShotTimer(), 0.0f);
  EXPECT_EQ(player.ReloadTimer(), 0.0f);
  EXPECT_FALSE(player.IsShooting());
  EXPECT_FALSE(player.IsReloading());
}

TEST(PlayerScore, AddsUpWithoutResetAndSwitchesStoreTheirFlag) {
  Player player;
  EXPECT_TRUE(player.IsFirstOptionOn());
  EXPECT_TRUE(player.IsSoundOn());
  player.AddScore(20);
  player.AddScore(0);
  // The reload between the additions shows that refilling the magazine leaves the score alone: 20
  // + 0 + 15 is 35.
  player.Reload();
  player.AddScore(15);
  EXPECT_EQ(player.GetScore(), 35);
  player.SetSoundOn(!player.IsSoundOn());
  player.SetFirstOption(!player.IsFirstOptionOn());
  EXPECT_FALSE(player.IsSoundOn());
  EXPECT_FALSE(player.IsFirstOptionOn());
  EXPECT_EQ(player.GetScore(), 35);
}

// Points added one after another, and the score after the last of them.
struct ScoreCase {
  std::vector<int32_t> points;
  int32_t score;
};
void PrintTo(const ScoreCase& c, std::ostream* out) {
  for (int32_t points : c.points) *out << points << " ";
}

class ScoreSum : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreSum, StopsAtTheEndsOfThe32BitRange) {
  Player player;
  // The limit applies after each addition and not to the exact total. Adding the maximum twice and
  // then -1 gives the maximum minus 1, because the excess of the second addition is lost.
  for (int32_t points : GetParam().points) player.AddScore(points);
  EXPECT_EQ(player.GetScore(), GetParam().score);
}

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Sums, ScoreSum,
                         ::testing::Values(ScoreCase{{kMost - 20, 20}, kMost},
                                           ScoreCase{{kMost - 20, 21}, kMost},
                                           ScoreCase{{kMost, kMost, 100}, kMost},
                                           ScoreCase{{kMost, kMost, -1}, kMost - 1},
                                           ScoreCase{{kLeast, -1}, kLeast}));

// --- sprites --------------------------------------------------------------------

TEST_F(PlayerTest, LoadsTheGunLooksAndTwoMarkersOfTheirOwnAtTheirPlaces) {
  // The folder object has to exist before the files are written and until the sprites are loaded,
  // since both use paths relative to the working directory.
  testsupport::TempWorkingDir folder;
  WriteGameFiles();
  // Counting from here leaves out the surfaces the display already holds.
  const int before = platform::LiveSurfaceCount();
  player.LoadSprites(display);
  // Four guns, two markers, eight gauge entries; the strip is gone.
  EXPECT_EQ(platform::LiveSurfaceCount(), before + 14);
  for (GunLook look : {GunLoaded, GunEmpty, GunShooting, GunLoading}) {
    Sprite& gun = player.GunSprite(look);
    ASSERT_NE(gun.GetSurface(), nullptr) << "look " << look;
    // The files are only 4 by 4 pixels, so this size comes from the loader's scaling and not from
    // the picture.
    EXPECT_EQ(gun.Width(), 475);
    EXPECT_EQ(gun.Height(), 400);
    EXPECT_EQ(gun.PosX(), 100);
    EXPECT_EQ(gun.PosY(), 400);
  }
  Sprite& first = player.FirstOptionMarker();
  Sprite& sound = player.SoundOptionMarker();
  ASSERT_NE(first.GetSurface(), nullptr);
  // The markers look alike but must not share a surface, since each sprite has its own place and
  // its own lifetime.
  EXPECT_NE(first.GetSurface(), sound.GetSurface());
  EXPECT_EQ(first.Width(), 97);
  EXPECT_EQ(sound.Height(), 92);
  EXPECT_EQ(first.PosX(), 744);
  EXPECT_EQ(first.PosY(), 251);
  EXPECT_EQ(sound.PosX(), 744);
  EXPECT_EQ(sound.PosY(), 408);
}

// Entry n is cut from the strip at column 56 * n, but its last column is overwritten with the
// colour key. Entry 7 therefore shows strip columns 392 to 446, and column 447 does not appear.
TEST_F(PlayerTest, GaugeEntryNShowsStripColumns56NTo56NPlus54AndAKeyedLastColumn) {
  testsupport::TempWorkingDir folder;
  WriteGameFiles();
  player.LoadSprites(display);
  const uint16_t key = static_cast<uint16_t>(ColorKey());
  for (int32_t n = 0; n < kAmmoGaugeEntries; ++n) {
    Sprite& entry = player.AmmoSprite(n);
    ASSERT_NE(entry.GetSurface(), nullptr) << "entry " << n;
    EXPECT_EQ(entry.Width(), 56);
    EXPECT_EQ(entry.Height(), 128);
    EXPECT_EQ(entry.PosX(), 950);
    EXPECT_EQ(entry.PosY(), 620);
    for (int32_t column = 0; column < 56; ++column) {
      const uint16_t expected = column < 55 ? PackedColumn(56 * n + column) : key;
      // The top, middle and bottom rows stand for the full height, because each strip column has a
      // single colour.
      for (int32_t row : {0, 64, 127}) {
        ASSERT_EQ(entry.GetSurface()->GetPixel(column, row), expected)
            << "entry " << n << " column " << column << " row " << row;
      }
    }
  }
}

TEST_F(PlayerTest, AMissingStripLeavesEveryGaugeEntryTransparent) {
  testsupport::TempWorkingDir folder;
  WriteGameFiles();
  // Only the strip fails to load. The gauge entries must still exist, filled with the colour key,
  // and the gun picture must load as usual.
  platform::headless::FailFor(platform::headless::kFailBitmapLoad, "GFX\\Ammunition.bmp");
  player.LoadSprites(display);
  const uint16_t key = static_cast<uint16_t>(ColorKey());
  for (int32_t n = 0; n < kAmmoGaugeEntries; ++n) {
    Surface* entry = player.AmmoSprite(n).GetSurface();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPixel(0, 0), key);
    EXPECT_EQ(entry->GetPixel(30, 100), key);
  }
  EXPECT_NE(player.GunSprite(GunLoaded).GetSurface(), nullptr);
}

}  // namespace
