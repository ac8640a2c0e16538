// The real audio backend under SDL's dummy audio driver, and with a driver
// that does not exist (no device at all).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/sdl/sdl_internal.h"
#include "sound/sound_player.h"
#include "tests/support/wav_writer.h"
#include "tests/support/posix.h"

namespace {

// Long enough that nothing ends while a test looks at it.
constexpr int kLongSoundMs = 3000;

// Sets the environment before SDL starts, since SDL reads its driver names from there. A test adds
// its sound files first, then calls OpenAudio, then Load. Segments are locals of the tests and are
// gone before TearDown.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No window system: a message box could not be shown and goes to stderr.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  void TearDown() override {
    // The fixture's members outlive TearDown, so the performance and the loader are released after
    // the audio has been shut down.
    platform::sdl::ShutdownAudio();
    SDL_Quit();
  }

  // A performance with the device open (or not) and a loader on SFX.
  void OpenAudio(platform::Result expected) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    performance = platform::CreatePerformance();
    ASSERT_NE(performance, nullptr);
    EXPECT_EQ(platform::InitAudio(performance.get(), platform::kAudioPathDynamicStereo, 8,
                                  platform::kAudioFeaturesAll),
              expected);
    loader = platform::CreateLoader();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(platform::SetSearchDirectory(loader.get(), u"SFX", false), platform::kOk);
  }

  platform::OwnedSegment Load(const char16_t* name) {
    platform::OwnedSegment segment;
    // An ASSERT cannot be used in a function that returns a value, so callers check the segment
    // for null themselves.
    EXPECT_EQ(platform::LoadSegmentFromFile(loader.get(), name, segment), platform::kOk);
    return segment;
  }

  // Declared first and so destroyed last, after the loader and the performance.
  ScratchFolder folder;
  platform::OwnedPerformance performance;
  platform::OwnedLoader loader;
};

TEST_F(SdlAudioTest, EveryPcmFormatLoadsAndPlaybacksOverlap) {
  const struct {
    const char* name;
    const char16_t* wideName;
    WavFormat format;
  } sounds[] = {
      {"Mono8.wav", u"Mono8.wav", {.rate = 11025, .channels = 1, .bits = 8}},
      {"Stereo16.wav", u"Stereo16.wav", {.rate = 48000, .channels = 2, .bits = 16}},
      {"Mono16.wav", u"Mono16.wav", {.rate = 44100, .channels = 1, .bits = 16}},
  };
  for (auto sound : sounds) {
    // The loop variable is a copy because the table is const; the length is set on the copy just
    // before the file is written.
    sound.format.lengthMs = kLongSoundMs;
    folder.AddSound(sound.name, sound.format);
  }
  OpenAudio(platform::kOk);
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.name);
    platform::OwnedSegment segment = Load(sound.wideName);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(platform::Download(segment.get(), performance.get()), platform::kOk);
    EXPECT_EQ(platform::PlaySegmentSecondary(performance.get(), segment.get()), platform::kOk);
    EXPECT_EQ(platform::PlaySegmentSecondary(performance.get(), segment.get()), platform::kOk);
    // -1 counts all channels. The count is 2 on each pass, not 4 on the second, because the
    // previous segment was released at the end of its pass.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Releasing a segment stops its playbacks before its samples go.
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, AFastSeriesOfShotsCutsNoneShort) {
  // Far more than the 8 channels SDL_mixer starts with. Each shot lasts 3000 ms, so one that was
  // dropped or cut off for another would lower the count below 80.
  constexpr int kShots = 80;
  folder.AddSound("Shot.wav", WavFormat{.lengthMs = kLongSoundMs});
  SoundPlayer player;
  player.Init();
  player.AddSound("Shot.wav");
  for (int i = 0; i < kShots; ++i) player.PlaySoundEffect("Shot.wav");
  EXPECT_EQ(Mix_Playing(-1), kShots);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingLoadsAndPlaysSilently) {
  // Replaces the dummy driver chosen in SetUp, and must come before the audio is first opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  folder.AddGameSounds();
  OpenAudio(platform::kNoAudioDevice);
  platform::OwnedSegment shot = Load(u"Shot.wav");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(platform::PlaySegmentSecondary(performance.get(), shot.get()),
            platform::kNoAudioDevice);

  // The inner scope destroys the player before the capture is read, so anything its destructor
  // prints is caught too.
  testing::internal::CaptureStderr();
  {
    SoundPlayer player;
    player.Init();
    for (const char* name : {"Shot.wav", "Empty.wav", "Load1.wav"}) player.AddSound(name);
    for (const char* name : {"Shot.wav", "Empty.wav", "Load1.wav"}) player.PlaySoundEffect(name);
  }
  const std::string output = testing::internal::GetCapturedStderr();
  // Only complaints naming these two calls fail the test; other output on stderr is allowed.
  EXPECT_EQ(output.find("AddSound"), std::string::npos) << output;
  EXPECT_EQ(output.find("PlaySoundEffect"), std::string::npos) << output;
}

}  // namespace
