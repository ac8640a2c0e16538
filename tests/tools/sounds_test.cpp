// The three sound effects: PCM WAVE, 16 bit, mono, of the length each needs.
#include <cstdlib>
#include <string>

#include "data_reader.h"

namespace {

// Reads each sound file as raw bytes and checks its 44-byte header field by field, then its
// duration and loudness. The header comes first because the later steps use its sample rate and
// data size. Each case gives the shortest and longest duration allowed, in seconds.
struct SoundCase {
  std::string name;
  double minSeconds;
  double maxSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundFileTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFileTest, IsAudiblePcmOfTheRightLength) {
  const SoundCase& sound = GetParam();
  const art::Bytes file = art_test::DataFileBytes("SFX/" + sound.name + ".wav");
  ASSERT_GE(file.size(), 44u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  // The RIFF size leaves out the first eight bytes, the tag and the size itself.
  EXPECT_EQ(art::ReadU32(file, 4), file.size() - 8);
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(art::ReadU16(file, 20), 1u);  // PCM
  EXPECT_EQ(art::ReadU16(file, 22), 1u);  // mono
  const std::uint32_t rate = art::ReadU32(file, 24);
  EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
  // Two bytes per mono sample: 44100 Hz gives 88200 bytes per second.
  EXPECT_EQ(art::ReadU32(file, 28), rate * 2);
  EXPECT_EQ(art::ReadU16(file, 32), 2u);
  EXPECT_EQ(art::ReadU16(file, 34), 16u);
  EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
  const std::uint32_t dataBytes = art::ReadU32(file, 40);
  // The samples must run to the end of the file, with no chunk after them.
  ASSERT_EQ(dataBytes, file.size() - 44);
  // At 22050 Hz, 13230 bytes are 6615 samples, or 0.3 seconds.
  const double seconds = dataBytes / 2.0 / rate;
  EXPECT_GE(seconds, sound.minSeconds);
  EXPECT_LE(seconds, sound.maxSeconds);
  // Samples are read unsigned, turned back into signed 16-bit values and widened to int, so that
  // -32768 has an absolute value.
  int peak = 0;
  for (std::size_t at = 44; at + 1 < file.size(); at += 2)
    peak = std::max(peak,
                    std::abs(static_cast<int>(static_cast<std::int16_t>(art::ReadU16(file, at)))));
  EXPECT_GT(peak, 8000) << "too quiet to hear";
}

INSTANTIATE_TEST_SUITE_P(DataFolder, SoundFileTest,
                         testing::Values(SoundCase{"Shot", 0.2, 0.45},
                                         SoundCase{"Empty", 0.05, 0.15},
                                         SoundCase{"Load1", 0.4, 0.65}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
