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

// Installs the build once into a scratch folder and lets every test read that same tree. The suite
// setup stages the files and keeps the log of the command. The tests then check that the files are
// present, run the two validators, compare the release notes with the changelog, and start the
// installed game. They only read the tree, so they can run in any order, and the suite teardown
// removes it after the last one.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destDir = new fs::path(testsupport::ScratchFolder("install"));
    // The captured text is all that comes back, so the shell appends the exit status of cmake to
    // it as status=N for a test to look for.
    installLog = testsupport::Capture("DESTDIR='" + destDir->string() + "' cmake --install '" +
                                      ZOZEZ_BUILD_DIR + "' 2>&1; echo status=$?");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*destDir);
    delete destDir;
  }
  static fs::path Installed(const fs::path& underPrefix) {
    // relative_path() drops the leading slash, since joining an absolute path would discard
    // destDir. A prefix of /usr/local and an argument of bin/zozez give
    // destDir/usr/local/bin/zozez. For the same reason underPrefix has to be relative.
    return *destDir / fs::path(ZOZEZ_INSTALL_PREFIX).relative_path() / underPrefix;
  }
  static inline fs::path* destDir = nullptr;
  static inline std::string installLog;
};

TEST_F(Install, PutsEveryFileWhereADesktopLooksForIt) {
  // Stops here when the install failed, showing its log instead of a list of missing files.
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
  // Each size names a square folder, so 16 becomes share/icons/hicolor/16x16/apps/zozez.png.
  for (const char* size : {"16", "24", "32", "48", "64", "128", "256"})
    expected.push_back(fs::path("share/icons/hicolor") / (std::string(size) + "x" + size) /
                       "apps/zozez.png");
  for (const fs::path& file : expected)
    EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file << " is not installed";
}

TEST_F(Install, TheEntryAndTheMetainfoPassTheirValidators) {
  const fs::path entry = Installed(fs::path("share/applications") / ZOZEZ_APP_ID ".desktop");
  const fs::path metainfo = Installed(fs::path("share/metainfo") / ZOZEZ_APP_ID ".metainfo.xml");
  // Any output counts as a failure, even a mere warning; the exit status is not looked at.
  EXPECT_EQ(testsupport::Capture("desktop-file-validate '" + entry.string() + "' 2>&1"), "");
  const std::string verdict = testsupport::Capture("appstreamcli validate --pedantic --no-net '" +
                                                   metainfo.string() + "' 2>&1");
  EXPECT_TRUE(testsupport::AppStreamAccepts(verdict, std::string(ZOZEZ_HOMEPAGE) != "")) << verdict;
}

// The notes of this version's section of CHANGELOG.md, one <li> for each "- ".
TEST_F(Install, TheMetainfoCarriesThisReleasesNotesFromTheChangelog) {
  const std::string metainfo = testsupport::Capture(
      "cat '" +
      Installed(fs::path("share/metainfo") / ZOZEZ_APP_ID ".metainfo.xml").string() + "'");
  // sed tests the closing pattern from the line after the heading on, so the heading cannot end
  // its own range. The next heading is printed too, but adds no bullet.
  const std::string changelog = testsupport::Capture(
      "sed -n '/^## " ZOZEZ_PROJECT_VERSION " (/,/^## /p' '" ZOZEZ_SOURCE_DIR "/CHANGELOG.md'");
  ASSERT_NE(changelog, "") << "CHANGELOG.md has no section for " ZOZEZ_PROJECT_VERSION;
  const size_t start = metainfo.find("<release version=\"" ZOZEZ_PROJECT_VERSION "\"");
  ASSERT_NE(start, std::string::npos) << metainfo;
  // Cut at the first closing tag, so that the items of other releases are not counted.
  const std::string release = metainfo.substr(start, metainfo.find("</release>", start) - start);
  auto count = [](const std::string& text, const std::string& what) {
    size_t found = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++found;
    return found;
  };
  // A bullet is found by the newline before it, which one at the very start of the text would
  // lack; the second term adds that one. A heading followed by two bullets gives 2 + 0.
  EXPECT_EQ(count(release, "<li>"), count(changelog, "\n- ") + (changelog.starts_with("- ")));
  EXPECT_GT(count(release, "<li>"), 0u) << release;
  EXPECT_EQ(release.find('`'), std::string::npos) << release;
}

TEST_F(Install, TheInstalledGameFindsItsDataFromAnyWorkingFolder) {
  if (fs::is_directory(fs::path(ZOZEZ_INSTALLED_DATA_DIR) / "GFX"))
    GTEST_SKIP() << "an installed game's data is in the way";
  const auto run =
      testsupport::RunGame(Installed(fs::path(ZOZEZ_INSTALL_BINDIR) / "zozez"), "", "/");
  EXPECT_EQ(run.output.find("no data folder"), std::string::npos) << run.output;
  // The driver's name in the output shows that the game got past its data search, which the
  // missing complaint alone would not prove.
  EXPECT_NE(run.output.find("none-such"), std::string::npos) << run.output;
}

}  // namespace
