// `cmake --install` into a DESTDIR: every file where a desktop looks for it,
// the entry and the metainfo accepted by their validators, and the installed
// game finding its data from another working folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/install/game_run.h"
#include "tests/support/appstream_verdict.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destDir = new fs::path(testsupport::ScratchFolder("install"));
    installLog = testsupport::Capture("DESTDIR='" + destDir->string() + "' cmake --install '" +
                                      ZOZEZ_BUILD_DIR + "' 2>&1; echo status=$?");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*destDir);
    delete destDir;
  }
  static fs::path Installed(const fs::path& underPrefix) {
    return *destDir / fs::path(ZOZEZ_INSTALL_PREFIX).relative_path() / underPrefix;
  }
  static inline fs::path* destDir = nullptr;
  static inline std::string installLog;
};

TEST_F(Install, PutsEveryFileWhereADesktopLooksForIt) {
  ASSERT_NE(installLog.find("status=0"), std::string::npos) << installLog;
  std::vector<fs::path> expected = {fs::path(ZOZEZ_INSTALL_BINDIR) / "zozez",
                                    fs::path(ZOZEZ_INSTALL_DATADIR) / "GFX" / "BG_Menu.bmp",
                                    fs::path(ZOZEZ_INSTALL_DATADIR) / "GFX" / "Icon.bmp",
                                    fs::path(ZOZEZ_INSTALL_DATADIR) / "SFX" / "Shot.wav",
                                    fs::path(ZOZEZ_INSTALL_DATADIR) / "Crosshair2.cur",
                                    fs::path("share/applications") / ZOZEZ_APP_ID ".desktop",
                                    fs::path("share/metainfo") / ZOZEZ_APP_ID ".metainfo.xml",
                                    "share/man/man6/zozez.6",
                                    "share/doc/zozez/README.md",
                                    "share/doc/zozez/CHANGELOG.md"};
  for (const char* size : {"16", "24", "32", "48", "64", "128", "256"})
    expected.push_back(fs::path("share/icons/hicolor") / (std::string(size) + "x" + size) /
                       "apps/zozez.png");
  for (const fs::path& file : expected)
    EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file << " is not installed";
}

TEST_F(Install, TheEntryAndTheMetainfoPassTheirValidators) {
  const fs::path entry = Installed(fs::path("share/applications") / ZOZEZ_APP_ID ".desktop");
  const fs::path metainfo = Installed(fs::path("share/metainfo") / ZOZEZ_APP_ID ".metainfo.xml");
  EXPECT_EQ(testsupport::Capture("desktop-file-validate '" + entry.string() + "' 2>&1"), "");
  const std::string verdict = testsupport::Capture("appstreamcli validate --pedantic --no-net '" +
                                                   metainfo.string() + "' 2>&1");
  EXPECT_TRUE(testsupport::AppStreamAccepts(verdict, std::string(ZOZEZ_HOMEPAGE) != "")) << verdict;
}

TEST_F(Install, TheInstalledGameFindsItsDataFromAnyWorkingFolder) {
  if (fs::is_directory(fs::path(ZOZEZ_INSTALLED_DATA_DIR) / "GFX"))
    GTEST_SKIP() << "an installed game's data is in the way";
  const auto run =
      testsupport::RunGame(Installed(fs::path(ZOZEZ_INSTALL_BINDIR) / "zozez"), "", "/");
  EXPECT_EQ(run.output.find("no data folder"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("none-such"), std::string::npos) << run.output;
}

}  // namespace
