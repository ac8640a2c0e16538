// The built game with data files a person or a tool could put in place of
// the generated ones: a FIFO for the cursor, and pictures and sounds at and
// beyond the sizes the readers allow. None may block the start-up or take
// the game past 128 MB.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/wav_writer.h"
#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DataCopy;
using testsupport::XSession;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr long kMemoryBoundKb = 128 * 1024;

// A BMP header of the given shape; the pixels, all zero, fill the file to
// the size the header claims.
void WriteBmp(const fs::path& path, int width, int height, int bits) {
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const uint32_t offset = 54 + 4 * colours;
  const uint64_t pixels = (uint64_t(width) * uint64_t(bits) + 31) / 32 * 4 * uint64_t(height);
  std::vector<uint8_t> header = {'B', 'M'};
  for (const uint32_t value : {uint32_t(offset + pixels), 0u, offset, 40u}) PutU32(header, value);
  PutU32(header, uint32_t(width));
  PutU32(header, uint32_t(height));
  PutU16(header, 1);
  PutU16(header, uint32_t(bits));
  for (int i = 0; i < 6; ++i) PutU32(header, i == 4 ? colours : 0);
  header.resize(offset, 0x7F);
  WriteBytes(path, header);
  fs::resize_file(path, offset + pixels);
}

// The most memory the process has held, in kB, from /proc.
long PeakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::string ReadLog(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class DataFiles : public testsupport::GameWindowTest {
 protected:
  DataFiles() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  void StartGameOn(const DataCopy& data) {
    ASSERT_TRUE(session.StartGame({"--data", data.Root().string()}, log));
    window = session.FindGameWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
    ASSERT_TRUE(CoversTheScreen()) << "the game window does not cover the screen";
  }

  DataCopy data;
};

// Opened as an ordinary file, a FIFO without a writer blocks for ever.
TEST_F(DataFiles, AFifoInPlaceOfTheCursorFileNeitherBlocksNorEndsTheGame) {
  const fs::path cursor = data.Replace("Crosshair2.cur");
  ASSERT_EQ(mkfifo(cursor.c_str(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(StartGameOn(data));
  ASSERT_TRUE(WaitForScreen("menu", "menu-without-cursor"));
  // In German, the language of the test's C locale.
  EXPECT_NE(ReadLog(log).find("Crosshair2.cur kann nicht geladen werden: keine gew\u00f6hnliche "
                              "Datei"),
            std::string::npos)
      << "game log: " << log;
  EXPECT_EQ(EndWithSigterm(), 0);
}

// The largest pictures and sounds the readers take (2048 x 2048 pixels of 32
// bits; 10 s of 8-bit 1000 Hz sound, which grows 720 times on its way to the
// mixer; 4 MiB decoded), and pictures that would decode to hundreds of MB.
TEST_F(DataFiles, NoPictureOrSoundTakesTheGamePast128MB) {
  for (const char* largest : {"GFX/BG_InGame.bmp", "GFX/BG_Credits.bmp", "GFX/BG_Highscore.bmp"}) {
    WriteBmp(data.Replace(largest), 2048, 2048, 32);
  }
  WriteBmp(data.Replace("GFX/BG_Options.bmp"), 8192, 4096, 1);  // 32 M pixels in 4 MB
  WriteBmp(data.Replace("GFX/Fish.bmp"), 16384, 16384, 1);      // 256 M pixels in 32 MB
  WriteBytes(data.Replace("SFX/Shot.wav"),
             MakeWav({.rate = 1000, .channels = 1, .bits = 8, .lengthMs = 10000}));
  WriteBytes(data.Replace("SFX/Load1.wav"),
             MakeWav({.rate = 48000, .channels = 8, .bits = 16, .lengthMs = 5000}));
  WriteBytes(data.Replace("SFX/Empty.wav"),
             MakeWav({.rate = 48000, .channels = 2, .bits = 24, .lengthMs = 10000}));
  ASSERT_NO_FATAL_FAILURE(StartGameOn(data));
  ASSERT_TRUE(WaitForScreen("menu", "menu-after-the-largest-files"));
  const long peakKb = PeakMemoryKb(session.Game());
  const std::string output = ReadLog(log);
  for (const char* refused : {"GFX/BG_Options.bmp", "GFX/Fish.bmp"}) {
    EXPECT_NE(output.find(std::string("Zozez: ") + refused + " "), std::string::npos) << output;
  }
  EXPECT_EQ(output.find(".wav"), std::string::npos) << "a sound was refused: " << output;
#if defined(__SANITIZE_ADDRESS__)
  std::cout << "peak memory under the sanitizers: " << peakKb << " kB (not checked)\n";
#else
  std::cout << "peak memory: " << peakKb << " kB\n";
  EXPECT_GT(peakKb, 0);
  EXPECT_LT(peakKb, kMemoryBoundKb);
#endif
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
