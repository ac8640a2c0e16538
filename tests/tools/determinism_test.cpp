// Two runs of the generator write the same files, byte for byte.
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "data_reader.h"

namespace {

namespace fs = std::filesystem;

// Paths are kept relative to the folder and with forward slashes, so the sets of two different
// folders can be compared; the set's sorting hides the order in which the directory is walked.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  return files;
}

fs::path Generate(const fs::path& folder) {
  // Files left by an earlier run would otherwise be listed as if this run had written them.
  fs::remove_all(folder);
  const std::string command =
      std::string("\"") + ZOZEZ_TEST_ARTGEN + "\" \"" + folder.string() + "\"";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path base =
      fs::temp_directory_path() / ("zozez_artgen_test_" + std::to_string(::getpid()));
  const fs::path first = Generate(base / "first");
  const fs::path second = Generate(base / "second");
  const std::set<std::string> files = FilesUnder(first);
  // This catches a file that only the second run wrote; the loop below walks the first run's names
  // only.
  EXPECT_EQ(files, FilesUnder(second));
  for (const std::string& file : files)
    EXPECT_EQ(art::ReadFile(first / file), art::ReadFile(second / file)) << file;
  fs::remove_all(base);
}

TEST(Generator, WritesExactlyTheGamesFiles) {
  std::set<std::string> expected = {"Crosshair2.cur", "SFX/Shot.wav", "SFX/Empty.wav",
                                    "SFX/Load1.wav"};
  for (const char* picture :
       {"BG_Menu",      "BG_Options",  "BG_Highscore", "BG_Credits", "BG_InGame",  "LRaven",
        "RRaven",       "LSportboat",  "RSportboat",   "LSpeedboat", "RSpeedboat", "LCanoeblue",
        "RCanoeblue",   "LCanoered",   "RCanoered",    "Fish",       "Gun_Loaded", "Gun_Empty",
        "Gun_Shooting", "Gun_Loading", "Marker",       "Ammunition", "Font",       "Icon"})
    expected.insert(std::string("GFX/") + picture + ".bmp");
  // These four are expected twice, in GFX/ and in GFX/en/, which makes 4 + 24 + 4 = 32 files.
  for (const char* worded : {"BG_Menu", "BG_Options", "BG_Highscore", "BG_Credits"})
    expected.insert(std::string("GFX/en/") + worded + ".bmp");
  EXPECT_EQ(FilesUnder(art_test::DataDir()), expected);
}

}  // namespace
