// WAV files are outside input: checked before decoding, decoded without a
// device. And the names the loader is given.
#include "platform/internal/wav_file.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "tests/support/wav_writer.h"
#include "tests/support/posix.h"

namespace {

TEST(WavFileTest, DecodesThePcmFormats) {
  const struct {
    WavFormat format;
    uint16_t sdlFormat;
  } cases[] = {
      {{.rate = 11025, .channels = 1, .bits = 8, .lengthMs = 200}, AUDIO_U8},
      {{.rate = 22050, .channels = 2, .bits = 8, .lengthMs = 100}, AUDIO_U8},
      {{.rate = 44100, .channels = 1, .bits = 16, .lengthMs = 300}, AUDIO_S16LSB},
      {{.rate = 48000, .channels = 2, .bits = 16, .lengthMs = 500}, AUDIO_S16LSB},
  };
  // Outlives the loop: each case writes its sound under the same name and loads it back before the
  // next one replaces it.
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.rate) + " Hz, " + std::to_string(c.format.bits) + " bit");
    folder.AddSound("Sound.wav", c.format);
    const auto sound = platform::LoadWavFile("SFX/Sound.wav");
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->format, c.sdlFormat);
    EXPECT_EQ(sound->channels, c.format.channels);
    EXPECT_EQ(sound->rate, c.format.rate);
    // The length follows from the byte count and the format: 200 ms of 11025 Hz mono at 8 bits are
    // 2205 bytes.
    EXPECT_EQ(sound->LengthMs(), uint32_t(c.format.lengthMs));
  }
}

TEST(WavFileTest, RefusesChunksBeyondTheFileAndOtherDamage) {
  using Damage = std::function<void(std::vector<uint8_t>&)>;
  // Each entry spoils one thing in an otherwise valid file with a 44-byte header. The size
  // 0xFFFFFFF0 is chosen to catch a 32-bit sum: added to the data's offset of 44 it wraps round to
  // 28, which looks as if it lay inside the file. The size one byte too long catches a bound that
  // is off by one, and a cut at 30 bytes ends within the header.
  const struct {
    const char* what;
    Damage damage;
  } cases[] = {
      {"data chunk beyond the file", [](auto& wav) { SetU32(wav, kDataSizeOffset, 0xFFFFFFF0u); }},
      {"data chunk one byte too long",
       [](auto& wav) { SetU32(wav, kDataSizeOffset, uint32_t(wav.size() - 44 + 1)); }},
      {"format chunk beyond the file",
       [](auto& wav) { SetU32(wav, kFormatSizeOffset, 0x10000000u); }},
      {"RIFF chunk beyond the file", [](auto& wav) { SetU32(wav, kRiffSizeOffset, 0xFFFFFFFFu); }},
      {"cut inside the header", [](auto& wav) { wav.resize(30); }},
      {"no channels", [](auto& wav) { wav[kChannelsOffset] = 0; }},
      {"not RIFF", [](auto& wav) { wav[0] = 'X'; }},
      {"empty", [](auto& wav) { wav.clear(); }},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so no damage carries over to the next.
    auto wav = MakeWav({});
    c.damage(wav);
    folder.AddSound("Bad.wav", wav);
    EXPECT_FALSE(platform::LoadWavFile("SFX/Bad.wav").has_value());
  }
}

// Checked from the header before anything is decoded: a file of a few
// kilobytes may otherwise decode and convert to gigabytes.
TEST(WavFileTest, RefusesSoundsLongerThanTenSecondsOrLargerThanFourMiBDecoded) {
  // The pairs sit on both sides of a limit. 10000 ms loads and 10001 ms does not, however small
  // the file. At 48000 Hz with 8 channels of 16 bits a second takes 768000 bytes: 5 s are 3840000
  // and fit into 4 MiB (4194304), 5.5 s are 4224000 and do not, though far shorter than ten
  // seconds.
  const struct {
    WavFormat format;
    bool loads;
  } cases[] = {
      {{.rate = 1000, .channels = 1, .bits = 8, .lengthMs = 10000}, true},
      {{.rate = 1000, .channels = 1, .bits = 8, .lengthMs = 10001}, false},
      {{.rate = 44100, .channels = 2, .bits = 16, .lengthMs = 10000}, true},
      {{.rate = 44100, .channels = 2, .bits = 16, .lengthMs = 10100}, false},
      {{.rate = 48000, .channels = 8, .bits = 16, .lengthMs = 5000}, true},
      {{.rate = 48000, .channels = 8, .bits = 16, .lengthMs = 5500}, false},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.rate) + " Hz, " + std::to_string(c.format.channels) +
                 " channels, " + std::to_string(c.format.lengthMs) + " ms");
    folder.AddSound("Sound.wav", c.format);
    // Captured around the load alone, to check that a refusal is reported on stderr and a
    // successful load prints nothing.
    testing::internal::CaptureStderr();
    const auto sound = platform::LoadWavFile("SFX/Sound.wav");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sound.has_value(), c.loads);
    EXPECT_EQ(output.empty(), c.loads) << output;
  }
}

// SDL works in a buffer up to several hundred times the sound's length.
TEST(WavFileTest, ConvertsForTheMixerOnlyWithinTheBound) {
  // At 1000 Hz, mono and 8 bits, one byte is one millisecond, so the length serves as the byte
  // count. 0x80 is silence for unsigned samples.
  const auto sound = [](int lengthMs) {
    return platform::WavSound{AUDIO_U8, 1, 1000, std::vector<uint8_t>(size_t(lengthMs), 0x80)};
  };
  std::string failure;
  // The 10000 bytes grow to about 10 * 44100 * 4 = 1764000, and the tolerance below of 1764 bytes
  // is 10 ms of output.
  const auto tenSeconds = platform::ConvertSound(sound(10000), platform::kMixerRequest, failure);
  ASSERT_TRUE(tenSeconds.has_value()) << failure;
  // Ten seconds of 44.1 kHz stereo 16-bit, give or take the resampler's edge.
  EXPECT_NEAR(double(tenSeconds->size()), 10 * 44100 * 4, 44100 * 4 / 100);
  // Three times the length that has just converted; the refusal must also give its reason in
  // failure.
  EXPECT_FALSE(platform::ConvertSound(sound(30000), platform::kMixerRequest, failure));
  EXPECT_FALSE(failure.empty());
}

TEST(WavFileTest, AFifoADeviceOrAFolderInPlaceOfTheFileIsAMissingFile) {
  SKIP_WITHOUT_POSIX("Windows has no FIFO that could stand in for a data file, nor /dev/zero");
  // Opening a FIFO for reading waits for a writer, and none ever comes here; /dev/zero would
  // deliver bytes without end. The alarm's signal ends the whole process by default.
  alarm(20);  // a blocked open ends the test instead of hanging it
  ScratchFolder folder;
  // Also makes SFX itself where it does not exist yet, which mkfifo below would not do.
  std::filesystem::create_directories("SFX/Folder.wav");
  ASSERT_EQ(mkfifo("SFX/Fifo.wav", 0600), 0);
  for (const char* path : {"SFX/Fifo.wav", "SFX/Folder.wav", "/dev/zero"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::LoadWavFile(path).has_value()) << path;
    const std::string output = testing::internal::GetCapturedStderr();
    // The same words for all three kinds, with the path as it was given.
    EXPECT_EQ(output, std::string("Zozez: cannot load ") + path + ": not a regular file\n");
  }
  // Cancelled, or it would strike during a later test of the same process.
  alarm(0);
}

TEST(WavFileTest, ConvertsWindows1252NamesIntoTheCallersBuffer) {
  platform::WideChar buffer[8];
  // Six characters and the terminator make 7, which fits the buffer of 8. The byte 0x80 becomes
  // U+20AC, not U+0080, so the bytes are converted by table and not merely widened.
  EXPECT_EQ(platform::MultiByteToWideChar("Ger\xE4"
                                          "t\x80",
                                          buffer, 8),
            7);
  EXPECT_EQ(std::u16string(buffer), u"Ger\u00E4t\u20AC");
}

// A name that does not fit leaves even the buffer's last character alone.
TEST(WavFileTest, RefusesNamesThatDoNotFitTheBuffer) {
  constexpr int kCapacity = 4;
  // One element longer than the capacity passed in; the '!' behind it shows whether anything was
  // written past the end.
  platform::WideChar buffer[kCapacity + 1] = {u'x', u'x', u'x', u'x', u'!'};
  // Three characters and the terminator fill the capacity exactly. With one more character the
  // terminator has no room, and the call reports that instead of cutting the name.
  EXPECT_EQ(platform::MultiByteToWideChar("abc", buffer, kCapacity), 4);
  EXPECT_EQ(platform::MultiByteToWideChar("abcd", buffer, kCapacity), platform::kBufferTooSmall);
  EXPECT_EQ(buffer[kCapacity], u'!');
  EXPECT_EQ(platform::MultiByteToWideChar(nullptr, buffer, kCapacity), platform::kInvalidArgument);
}

}  // namespace
