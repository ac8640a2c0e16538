// The sound player on the headless backend, with WAV files written per test.
#include "sound/sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/headless/audio_control.h"
#include "platform/headless/control.h"
#include "platform/window.h"
#include "tests/support/wav_writer.h"
#include "tests/support/display_fixture.h"
#include "tests/support/posix.h"

namespace headless = platform::headless;

namespace {

// The caption of a box names the method that reported, and the load text serves both AddSound and
// AddBackgroundMusic, so the tests compare text and caption together.
constexpr const char* kTooMany = "Maximale Anzahl an Sounds erreicht";
constexpr const char* kLoadFailed = "Fehler beim Laden der Datei";
constexpr const char* kNoSuchEffect = "Soundeffekt nicht vorhanden";

struct Box {
  std::string text;
  std::string caption;
  bool operator==(const Box&) const = default;
};

// The type is checked here with a non-fatal expectation, so a box of another type fails whichever
// test asks for the list. The copies keep the order of reporting.
std::vector<Box> Boxes() {
  std::vector<Box> boxes;
  for (const auto& box : headless::MessageBoxes()) {
    EXPECT_EQ(box.type, platform::kMessageBoxOk);
    boxes.push_back(Box{box.text, box.caption});
  }
  return boxes;
}

// Lists playbacks in recorded order. Background music and silent playbacks count too, so a name in
// this list does not mean that it was audible.
std::vector<std::string> PlayedEffects() {
  std::vector<std::string> names;
  for (const auto& playback : headless::Playbacks()) names.push_back(playback.effect);
  return names;
}

// Loads happen inside this call, so a test must write its files and arm its failures first.
void StartUp(SoundPlayer& player) {
  player.Init();
  for (const char* name : {"Shot.wav", "Empty.wav", "Load1.wav"}) player.AddSound(name);
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }

  // Members are built before SetUp resets the backend, and destroyed in reverse order: the player
  // goes first, then the folder.
  ScratchFolder folder;
  SoundPlayer player;
};

TEST_F(SoundPlayerTest, StartUpLoadsTheGameEffectsAndPlaysThemByName) {
  folder.AddGameSounds();
  StartUp(player);
  // The playing order differs from the loading order, so a lookup by position instead of by name
  // would show.
  for (const char* name : {"Load1.wav", "Shot.wav", "Empty.wav"}) player.PlaySoundEffect(name);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"Load1.wav", "Shot.wav", "Empty.wav"}));
  EXPECT_TRUE(headless::Playbacks().front().audible);
  EXPECT_TRUE(headless::DebugOutput().empty());
}

TEST_F(SoundPlayerTest, AnEleventhSoundIsRefusedAndTheTenStay) {
  std::vector<std::string> names;
  // One name more than the limit, so exactly the last load has to be refused.
  for (int i = 0; i < SoundPlayer::kMaxEffects + 1; ++i) {
    names.push_back("Effect" + std::to_string(i) + ".wav");
    folder.AddSound(names.back());
  }
  player.Init();
  for (const auto& name : names) player.AddSound(name.c_str());
  EXPECT_EQ(Boxes(), (std::vector<Box>{{kTooMany, "AddSound"}}));

  // The refused name is played as well: it must add a second box and no playback. Dropping it from
  // the list afterwards leaves exactly the names that should have been heard.
  for (const auto& name : names) player.PlaySoundEffect(name.c_str());
  names.pop_back();
  EXPECT_EQ(PlayedEffects(), names);
  EXPECT_EQ(Boxes().back(), (Box{kNoSuchEffect, "PlaySoundEffect"}));
}

TEST_F(SoundPlayerTest, OnlyTheExactNameFindsAnEffect) {
  folder.AddGameSounds();
  StartUp(player);
  for (const char* name : {"shot.wav", "SHOT.WAV", "Shot.wav ", "Shot", "SFX\\Shot.wav", ""}) {
    SCOPED_TRACE(name);
    // Clears the box of the previous name, so each pass can expect exactly one. The player is not
    // loaded again: every lookup runs against the effects loaded before the loop.
    headless::Reset();
    player.PlaySoundEffect(name);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{kNoSuchEffect, "PlaySoundEffect"}}));
    EXPECT_TRUE(headless::Playbacks().empty());
  }
}

TEST_F(SoundPlayerTest, OfTwoEffectsWithOneNameTheFirstLoadedPlays) {
  folder.AddSound("Shot.wav", WavFormat{.lengthMs = 300});
  player.Init();
  player.AddSound("Shot.wav");
  // Replaces the file between the two loads. The lengths tell the effects apart: 300 ms at
  // playback means the first load won and was not read again from the file, which by now holds 100
  // ms.
  folder.AddSound("Shot.wav", WavFormat{.lengthMs = 100});
  player.AddSound("Shot.wav");
  player.PlaySoundEffect("Shot.wav");
  ASSERT_EQ(headless::Playbacks().size(), 1u);
  EXPECT_EQ(headless::Playbacks()[0].lengthMs, 300u);
}

TEST_F(SoundPlayerTest, AFileThatFailedAtStartUpIsMissingEveryTimeWhileTheOthersPlay) {
  folder.AddGameSounds();
  headless::FailFor(headless::kFailAudioLoad, "Empty.wav");
  StartUp(player);
  EXPECT_EQ(Boxes(), (std::vector<Box>{{kLoadFailed, "AddSound"}}));

  for (const char* name : {"Empty.wav", "Shot.wav", "Empty.wav", "Load1.wav", "Empty.wav"}) {
    player.PlaySoundEffect(name);
  }
  // One box from the failed load and three from playing Empty.wav; the loop below starts at 1 to
  // pass over the load's box.
  EXPECT_EQ(Boxes().size(), 4u);
  for (size_t i = 1; i < Boxes().size(); ++i) {
    EXPECT_EQ(Boxes()[i], (Box{kNoSuchEffect, "PlaySoundEffect"}));
  }
  EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"Shot.wav", "Load1.wav"}));
}

TEST_F(SoundPlayerTest, WithoutAnSfxFolderEveryLoadAndPlayIsReported) {
  StartUp(player);
  player.PlaySoundEffect("Shot.wav");
  const std::vector<Box> expected{{kLoadFailed, "AddSound"},
                                  {kLoadFailed, "AddSound"},
                                  {kLoadFailed, "AddSound"},
                                  {kNoSuchEffect, "PlaySoundEffect"}};
  EXPECT_EQ(Boxes(), expected);
  EXPECT_TRUE(headless::Playbacks().empty());
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceEffectsLoadAndPlaySilently) {
  folder.AddGameSounds();
  headless::FailAlways(headless::kFailAudioDevice);
  StartUp(player);
  player.PlaySoundEffect("Shot.wav");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(headless::DebugOutput().empty());
  // Fatal on a mismatch, because the next check indexes the first playback. A missing device still
  // leaves a record, only marked as not audible.
  ASSERT_EQ(PlayedEffects(), (std::vector<std::string>{"Shot.wav"}));
  EXPECT_FALSE(headless::Playbacks()[0].audible);
  EXPECT_EQ(headless::RunningPlaybacks(), 0);
}

// What the player does when its platform objects cannot be made: no crash,
// and the loads fail exactly when there is no loader.
TEST_F(SoundPlayerTest, MissingPlatformObjectsNeverCrash) {
  folder.AddGameSounds();
  const struct {
    platform::FailureSwitch failure;
    size_t loadFailures;
  } cases[] = {{headless::kFailAudioPerformance, 0}, {headless::kFailAudioLoader, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.name);
    headless::Reset();
    headless::FailAlways(c.failure);
    // A new player for each case, made after the failure is armed. With a shared one, effects
    // loaded in the first case would still be found in the second.
    SoundPlayer local;
    StartUp(local);
    local.PlaySoundEffect("Shot.wav");
    // Without a loader, three failed loads and one play of an unknown effect make 3 + 1 = 4 boxes.
    // Without a performance the loads succeed and nothing is reported.
    EXPECT_EQ(Boxes().size(), c.loadFailures == 0 ? 0u : c.loadFailures + 1);
    EXPECT_EQ(headless::RunningPlaybacks(), 0);
  }
}

TEST_F(SoundPlayerTest, MalformedWavFilesAreLoadFailures) {
  auto dataBeyondFile = MakeWav({});
  // The header stays well formed but claims almost 2 GiB of data that the file does not hold.
  SetU32(dataBeyondFile, kDataSizeOffset, 0x7FFFFFF0u);
  folder.AddSound("Shot.wav", dataBeyondFile);
  // Ends after six bytes, in the middle of the RIFF size field.
  folder.AddSound("Empty.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 0xFF, 0xFF});
  // The intact third file shows that loading goes on after two failures: only two boxes are
  // expected.
  folder.AddSound("Load1.wav");
  StartUp(player);
  EXPECT_EQ(Boxes(), (std::vector<Box>{{kLoadFailed, "AddSound"}, {kLoadFailed, "AddSound"}}));
}

// None of these may hang the start-up or take the memory a decoder would ask
// for: an 8-bit 1000 Hz sound grows 720 times on its way to the mixer.
TEST_F(SoundPlayerTest, OverlongSoundsAndFilesThatAreNoFilesAreLoadFailures) {
  SKIP_WITHOUT_POSIX("Windows has no FIFO that could stand in for a data file");
  alarm(20);  // a blocked open ends the test instead of hanging it
  // 60 seconds at 1000 bytes each are only 60,000 bytes on disk, but 720 times that is 43,200,000
  // bytes once converted.
  folder.AddSound("Shot.wav", WavFormat{.rate = 1000, .channels = 1, .bits = 8, .lengthMs = 60000});
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
  ASSERT_EQ(mkfifo("SFX/Empty.wav", 0600), 0);
  std::filesystem::create_directories("SFX/Load1.wav");
  testing::internal::CaptureStderr();
  StartUp(player);
  const std::string output = testing::internal::GetCapturedStderr();
  alarm(0);
  EXPECT_EQ(Boxes(), std::vector<Box>(3, Box{kLoadFailed, "AddSound"}));
  // The boxes read the same for all three files, so only the error output shows that each was
  // refused under its own path.
  for (const char* name : {"SFX/Shot.wav", "SFX/Empty.wav", "SFX/Load1.wav"}) {
    EXPECT_NE(output.find(std::string("Zozez: ") + name + " kann nicht geladen werden: "),
              std::string::npos)
        << output;
  }
}

// 259 characters and the terminator fill the loader's buffer exactly.
TEST_F(SoundPlayerTest, ANameTooLongForTheLoaderIsALoadFailure) {
  const std::string folderName(120, 'a');
  // 120 + 1 + 134 + 4 = 259 characters; the other name has one more. The folder part is needed
  // because common file systems allow at most 255 bytes for a single name.
  const std::string fits = folderName + "\\" + std::string(134, 'b') + ".wav";
  const std::string tooLong = folderName + "\\" + std::string(135, 'b') + ".wav";
  ASSERT_EQ(fits.size(), 259u);
  folder.AddSound(folderName + "/" + std::string(134, 'b') + ".wav");
  // The longer file exists too, so its load cannot fail merely because the file is missing.
  folder.AddSound(folderName + "/" + std::string(135, 'b') + ".wav");
  player.Init();
  player.AddSound(fits.c_str());
  player.AddSound(tooLong.c_str());
  EXPECT_EQ(Boxes(), (std::vector<Box>{{kLoadFailed, "AddSound"}}));
  player.PlaySoundEffect(fits.c_str());
  EXPECT_EQ(headless::Playbacks().size(), 1u);
}

TEST_F(SoundPlayerTest, BackgroundMusicLoadsAndPlaysOnce) {
  folder.AddSound("Music.wav");
  player.Init();
  // Playing before any music is loaded must do nothing: the checks below find neither a box nor a
  // playback from it.
  player.PlayBackgroundMusic();
  player.AddBackgroundMusic("Missing.wav");
  EXPECT_EQ(Boxes(), (std::vector<Box>{{kLoadFailed, "AddBackgroundMusic"}}));
  player.AddBackgroundMusic("Music.wav");
  player.PlayBackgroundMusic();
  EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"Music.wav"}));
}

TEST_F(SoundPlayerTest, TeardownStopsEveryPlaybackAndReleasesEverySegment) {
  folder.AddGameSounds();
  {
    SoundPlayer local;
    StartUp(local);
    local.AddBackgroundMusic("Load1.wav");
    local.PlaySoundEffect("Shot.wav");
    local.PlayBackgroundMusic();
    EXPECT_EQ(headless::RunningPlaybacks(), 2);
    // Three effects and the music make four segments: Load1.wav is held twice, once for each use.
    EXPECT_EQ(headless::LiveSegments(), 4);
  }
  EXPECT_EQ(headless::RunningPlaybacks(), 0);
  EXPECT_EQ(headless::LiveSegments(), 0);
}

// Frames are counted by the display's flips; the clock by empty peeks.
class SoundPlayerFrameTest : public DisplayFixture {
 protected:
  void NextFrame(int milliseconds) {
    platform::Message message;
    // Each peek at an empty queue moves the clock by one millisecond, so the queue must hold no
    // messages for the count to be right.
    for (int i = 0; i < milliseconds; ++i) {
      platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove);
    }
    display.Flip();
  }

  ScratchFolder folder;
  SoundPlayer player;
};

TEST_F(SoundPlayerFrameTest, ShotsOneFrameApartOverlap) {
  folder.AddGameSounds();
  StartUp(player);
  player.PlaySoundEffect("Shot.wav");
  NextFrame(17);
  player.PlaySoundEffect("Shot.wav");

  const auto playbacks = headless::Playbacks();
  ASSERT_EQ(playbacks.size(), 2u);
  EXPECT_EQ(playbacks[1].frame, playbacks[0].frame + 1);
  EXPECT_EQ(playbacks[1].tick, playbacks[0].tick + 17);
  EXPECT_EQ(headless::RunningPlaybacks(), 2);
  // By now 317 ms have passed since the first shot and 300 ms since the second, enough for both to
  // end.
  NextFrame(300);
  EXPECT_EQ(headless::RunningPlaybacks(), 0);
}

}  // namespace
