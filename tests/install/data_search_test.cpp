// Where the game looks for its data, and the one line it writes when it finds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/install/game_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunGame;

// Pieces of the game's messages that the tests look for. They must match its wording.
constexpr const char* kNoDataFolder = "no data folder";
constexpr const char* kNoGfxIn = "no GFX/ folder in it";

// Tells whether the configured data folder already holds pictures. The game would then find its
// data there, and the tests that rely on an empty search skip themselves.
bool ConfiguredFolderHoldsData() {
  return fs::is_directory(fs::path(ZOZEZ_INSTALLED_DATA_DIR) / "GFX");
}

// A copy of the game alone in bin/ of a scratch folder.
fs::path LoneGame(const fs::path& scratch) {
  fs::create_directories(scratch / "bin");
  fs::copy_file(ZOZEZ_GAME_PATH, scratch / "bin" / "zozez");
  return scratch / "bin" / "zozez";
}

TEST(DataSearch, AWrongDataOptionIsNamedInOneLine) {
  const fs::path scratch = testsupport::ScratchFolder("data-option");
  fs::create_directories(scratch / "empty");
  // The sounds without the pictures are no data folder either.
  fs::create_directories(scratch / "sounds-only" / "SFX");
  // A folder that doesn't exist, an empty one and one without GFX must all end alike: status 1 and
  // a single line naming the option and the folder. The path is put in single quotes because the
  // arguments go through a shell.
  for (const fs::path& given : {scratch / "missing", scratch / "empty", scratch / "sounds-only"}) {
    const auto run = RunGame(ZOZEZ_GAME_PATH, "--data '" + given.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    EXPECT_NE(run.output.find("--data " + given.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(kNoGfxIn), std::string::npos) << run.output;
  }
  fs::remove_all(scratch);
}

TEST(DataSearch, NoDataAnywhereNamesEveryFolderSearchedInOneLine) {
  if (ConfiguredFolderHoldsData()) GTEST_SKIP() << "an installed game's data is in the way";
  const fs::path scratch = testsupport::ScratchFolder("no-data");
  const fs::path game = LoneGame(scratch);
  const fs::path prefix = ZOZEZ_INSTALL_PREFIX;
  // The way from the program folder to the data folder, worked out from the names alone, so
  // neither has to exist. With "bin" and "share/x" it is "../share/x", which from the scratch
  // folder's bin leads to its share/x.
  const fs::path besideToData =
      (prefix / ZOZEZ_INSTALL_DATADIR)
          .lexically_normal()
          .lexically_relative((prefix / ZOZEZ_INSTALL_BINDIR).lexically_normal());

  const auto run = RunGame(game, "", scratch);
  EXPECT_EQ(run.status, 1) << run.output;
  ASSERT_EQ(run.Lines().size(), 1u) << run.output;
  EXPECT_NE(run.output.find(kNoDataFolder), std::string::npos) << run.output;
  for (const fs::path& searched :
       {fs::path(ZOZEZ_INSTALLED_DATA_DIR), scratch / "bin", scratch / "bin" / "data",
        (scratch / "bin" / besideToData).lexically_normal()}) {
    EXPECT_NE(run.output.find(searched.string()), std::string::npos)
        << searched << " is not named in: " << run.output;
  }
  fs::remove_all(scratch);
}

TEST(DataSearch, DataBesideTheExecutableIsFoundFromAnyWorkingFolder) {
  if (ConfiguredFolderHoldsData()) GTEST_SKIP() << "an installed game's data is in the way";
  const fs::path scratch = testsupport::ScratchFolder("data-beside");
  const fs::path game = LoneGame(scratch);
  // A link saves copying the data. remove_all() below deletes the link itself and doesn't follow
  // it into the build folder.
  fs::create_directory_symlink(fs::path(ZOZEZ_BUILD_DIR) / "data", scratch / "bin" / "data");

  // Started in the root folder, so the data can only be found by way of the executable's own
  // place.
  const auto run = RunGame(game, "", "/");
  // Past the data: the video driver that does not exist ends it.
  EXPECT_EQ(run.output.find(kNoDataFolder), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("none-such"), std::string::npos) << run.output;
  fs::remove_all(scratch);
}

// The folder the game entered, as a recording into it names it: the game
// refuses to write inside its data folder and says which one that is.
std::string EnteredDataFolder(const fs::path& game, const fs::path& probe) {
  const auto run = RunGame(game, "--record '" + (probe / "probe.rec").string() + "'");
  const std::string said = "inside the data folder ";
  const size_t at = run.output.find(said);
  if (at == std::string::npos) return "none (" + run.output + ")";
  const size_t end = run.output.find(',', at);
  return run.output.substr(at + said.size(), end - at - said.size());
}

// With data in two of the folders the game searches, it takes the first:
// beside the executable, then data/ beside it, then an install's share/
// folder reached from its bin/.
TEST(DataSearch, DataInTwoPlacesIsTakenFromTheOneSearchedFirst) {
  if (ConfiguredFolderHoldsData()) GTEST_SKIP() << "an installed game's data is in the way";
  const struct {
    const char* name;
    std::vector<fs::path> holdingData;  // under the scratch folder
    fs::path first;
  } cases[] = {
      {"beside-and-data", {"bin", "bin/data"}, "bin"},
      {"data-and-share", {"bin/data", "share/zozez"}, "bin/data"},
      {"beside-and-share", {"bin", "share/zozez"}, "bin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scratch = testsupport::ScratchFolder(std::string("order-") + c.name);
    const fs::path game = LoneGame(scratch);
    for (const fs::path& folder : c.holdingData) {
      fs::create_directories(scratch / folder);
      fs::create_directory_symlink(fs::path(ZOZEZ_BUILD_DIR) / "data" / "GFX",
                                   scratch / folder / "GFX");
    }
    EXPECT_EQ(EnteredDataFolder(game, scratch / c.first), (scratch / c.first).string());
    fs::remove_all(scratch);
  }
}

}  // namespace
