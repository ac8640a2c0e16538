// The built Debian packages: the source package (3.0 (quilt), the release's
// tarball as its orig) and from it zozez for each architecture and zozez-data
// for all, lintian-clean down to its info tags; with nothing made up in them,
// the doc folder and compressed icons; their autopkgtest on this machine.
// Unpacked into a scratch root, the game starts from there fullscreen with
// its data found, under the window class its desktop entry names and with
// its icon.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <regex>

#include "png_file.h"
#include "tests/support/appstream_verdict.h"
#include "tests/x11_window/game_window.h"

namespace {

namespace fs = std::filesystem;
using testsupport::XSession;

// Finds the two built packages by file name, then checks them in three ways: by questioning the
// package files with dpkg-deb and lintian, by unpacking each into its own folder and searching it,
// and by unpacking both into one root and starting the game there. The paths are constants
// initialised from top to bottom before the tests run, and PackageFile() reads kPackages, so
// kPackages has to stay above kGame and kData. A package that is not found leaves an empty path.
const std::string kPackages = ZOZEZ_PACKAGE_DIR;

// The package file named NAME_VERSION_ARCH.deb, or "" when there is none.
std::string PackageFile(const std::string& name) {
  // directory_iterator throws on a folder that does not exist, and here that would end the program
  // before the first test.
  if (!fs::is_directory(kPackages)) return "";
  for (const auto& item : fs::directory_iterator(kPackages)) {
    const std::string file = item.path().filename();
    // The underscore keeps zozez from matching zozez-data_..., and the extension passes over other
    // build results such as the .changes file.
    if (file.rfind(name + "_", 0) == 0 && item.path().extension() == ".deb")
      return item.path();
  }
  return "";
}

const std::string kGame = PackageFile("zozez");
const std::string kData = PackageFile("zozez-data");

std::string Field(const std::string& package, const std::string& field) {
  std::string value = testsupport::Capture("dpkg-deb -f '" + package + "' " + field + " 2>&1");
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The paths a package holds, one a line, as "./usr/...".
std::string Contents(const std::string& package) {
  // The listing's columns are mode, owner, size, date, time and path, hence the sixth; awk ends
  // each path with a newline, which lets a caller search for a whole name.
  return testsupport::Capture("dpkg-deb -c '" + package + "' | awk '{print $6}'");
}

// appstreamcli finds nothing but the home page missing that no one named
// (AppStreamAccepts), and lintian no tag but the two that make deb's
// scripts/lintian-deb.sh leaves out (one of them that missing home page).
TEST(Package, LintianFindsNoTagOfLevelPedanticOrAbove) {
  const bool homepageGiven = std::string(ZOZEZ_HOMEPAGE) != "";
  const std::string metainfo = "./usr/share/metainfo/" ZOZEZ_APP_ID ".metainfo.xml";
  const std::string appstream = testsupport::Capture(
      "dpkg-deb --fsys-tarfile '" + kGame + "' | tar -xO '" + metainfo +
      "' > '" + kPackages + "/metainfo.xml' && appstreamcli validate --pedantic --no-net '" +
      kPackages + "/metainfo.xml' 2>&1");
  EXPECT_TRUE(testsupport::AppStreamAccepts(appstream, homepageGiven)) << appstream;
  const std::string verdict =
      testsupport::Capture("ZOZEZ_HOMEPAGE='" ZOZEZ_HOMEPAGE "' '" ZOZEZ_LINTIAN_DEB "' '" +
                           kPackages + "' 2>&1; echo status=$?");
  EXPECT_NE(verdict.find("status=0"), std::string::npos) << verdict;
  const std::regex tag(R"((^|\n)[EWIP]: )");
  EXPECT_FALSE(std::regex_search(verdict, tag)) << verdict;
}

TEST(Package, TheGameForEachArchitectureDependsOnTheDataOfItsOwnSource) {
  const std::string version = Field(kGame, "Version");
  EXPECT_EQ(Field(kGame, "Package"), "zozez");
  EXPECT_NE(Field(kGame, "Architecture"), "all");
  // The dependency is exact: for version 1.2-1 it has to read zozez-data (= 1.2-1), so the game is
  // not installed beside data of another version.
  EXPECT_NE(Field(kGame, "Depends").find("zozez-data (= " + version + ")"), std::string::npos)
      << Field(kGame, "Depends");
  EXPECT_EQ(Field(kData, "Package"), "zozez-data");
  EXPECT_EQ(Field(kData, "Architecture"), "all");
  EXPECT_EQ(Field(kData, "Version"), version);
  EXPECT_EQ(Field(kData, "Depends").find("zozez"), std::string::npos) << Field(kData, "Depends");
}

TEST(Package, TheDataPackageHoldsTheDataAndTheGameNone) {
  const std::string data = Contents(kData);
  for (const char* file : {"GFX/BG_Menu.bmp", "GFX/Icon.bmp", "SFX/Shot.wav", "Crosshair2.cur"})
    EXPECT_NE(data.find(std::string("./usr/share/games/zozez/") + file), std::string::npos) << file;
  EXPECT_EQ(data.find("./usr/games/"), std::string::npos);
  const std::string game = Contents(kGame);
  EXPECT_NE(game.find("./usr/games/zozez\n"), std::string::npos);
  EXPECT_EQ(game.find("./usr/share/games/"), std::string::npos);
  for (const char* file : {"changelog.gz", "changelog.Debian.gz", "README.Debian", "copyright"})
    EXPECT_NE(game.find(std::string("./usr/share/doc/zozez/") + file + "\n"), std::string::npos)
        << file;
  // The upstream changelog is changelog.gz; the README is the developers'.
  for (const char* file : {"CHANGELOG.md", "README.md"})
    EXPECT_EQ(game.find(std::string("./usr/share/doc/zozez/") + file), std::string::npos) << file;
}

// The one file of the package folder whose name ends in `suffix`.
std::string FileEndingIn(const std::string& suffix) {
  std::string found;
  for (const auto& item : fs::directory_iterator(kPackages)) {
    const std::string name = item.path().filename();
    if (name.size() > suffix.size() && name.ends_with(suffix)) found = item.path();
  }
  return found;
}

TEST(Package, TheSourcePackageIsTheUpstreamTarballAndTheDebianFolder) {
  const std::string dsc = FileEndingIn(".dsc");
  ASSERT_NE(dsc, "") << "no source package in " << kPackages;
  const std::string format = testsupport::Capture("grep '^Format:' '" + dsc + "'");
  EXPECT_EQ(format, "Format: 3.0 (quilt)\n");
  EXPECT_EQ(Field(kGame, "Version"), ZOZEZ_PROJECT_VERSION "-1");
  // The orig tarball is upstream's release, which leaves the packaging out.
  const std::string listing = testsupport::Capture(
      "tar -tzf '" + kPackages + "/zozez_" ZOZEZ_PROJECT_VERSION ".orig.tar.gz'");
  EXPECT_EQ(listing.find("/debian/"), std::string::npos) << "debian/ is not upstream's";
  EXPECT_NE(listing.find("zozez-" ZOZEZ_PROJECT_VERSION "/CMakeLists.txt\n"), std::string::npos);
}

// The game's debug information (its -dbgsym package) names no folder of the build.
TEST(Package, TheDebugInformationNamesNoBuildFolder) {
  const fs::path scratch = fs::path(ZOZEZ_PACKAGE_DIR) / "dbgsym";
  fs::remove_all(scratch);
  const std::string found = testsupport::Capture(
      "dpkg -x '" + PackageFile("zozez-dbgsym") + "' '" + scratch.string() + "' && " +
      "find '" + scratch.string() + "' -name '*.debug' -exec objcopy --decompress-debug-sections" +
      " {} '" + scratch.string() + "/plain' ';' && grep -c -a -F '" + kPackages + "' '" +
      scratch.string() + "/plain'");
  EXPECT_EQ(found, "0\n");
}

// debian/tests run on the packages installed on this machine (autopkgtest's
// null runner), which are taken off again afterwards unless they were here.
TEST(Package, AutopkgtestPassesOnTheInstalledPackages) {
  if (getuid() != 0) GTEST_SKIP() << "autopkgtest's null runner installs the packages: root only";
  if (testsupport::Capture("command -v autopkgtest") == "")
    GTEST_SKIP() << "autopkgtest is not installed (scripts/install-deps.sh --release)";
  const bool installedBefore =
      testsupport::Capture("dpkg-query -W -f='${Status}' zozez 2>/dev/null") ==
      "install ok installed";
  const std::string aptConfig = (fs::path(ZOZEZ_PACKAGE_DIR) / "apt-wait.conf").string();
  std::ofstream(aptConfig) << "DPkg::Lock::Timeout \"200\";\n";
  const std::string verdict = testsupport::Capture(
      "APT_CONFIG='" + aptConfig + "' autopkgtest '" + FileEndingIn(".changes") +
      "' -- null 2>&1; echo status=$?");
  if (!installedBefore)
    testsupport::Capture("APT_CONFIG='" + aptConfig +
                         "' apt-get purge -y -qq zozez zozez-data >/dev/null 2>&1");
  EXPECT_NE(verdict.find("status=0"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("version              PASS"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("timedemo             PASS"), std::string::npos) << verdict;
}

// Unpacked into a scratch root, each package in a folder of its own.
class UnpackedPackages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const auto& [package, folder] : {std::pair{kGame, "zozez"}, {kData, "zozez-data"}}) {
      const fs::path into = fs::path(ZOZEZ_PACKAGE_ROOT) / "apart" / folder;
      fs::remove_all(into);
      // dpkg-deb -R puts the control files into DEBIAN, so the search for placeholders covers them
      // as well as the installed files.
      fs::create_directories(into / "DEBIAN");
      log += testsupport::Capture("dpkg-deb -R '" + package + "' '" + into.string() + "' 2>&1");
    }
  }
  static fs::path Root(const std::string& folder) {
    return fs::path(ZOZEZ_PACKAGE_ROOT) / "apart" / folder;
  }
  static inline std::string log;
};

TEST_F(UnpackedPackages, NameNoPlaceholderAddressAnywhere) {
  // A search of a folder that was never filled finds nothing and would pass; the binary's presence
  // rules that out for the game.
  ASSERT_TRUE(fs::is_regular_file(Root("zozez") / "usr/games/zozez")) << log;
  for (const char* folder : {"zozez", "zozez-data"}) {
    // grep cannot see into compressed files, so zgrep reads those; /dev/null gives it a file when
    // find names none, where it would otherwise read standard input.
    const std::string found = testsupport::Capture(
        "grep -r -l -i -E 'example\\.(org|com|net)|placeholder' '" + Root(folder).string() +
        "'; zgrep -l -i -E 'example\\.(org|com|net)' $(find '" + Root(folder).string() +
        "' -name '*.gz') /dev/null");
    EXPECT_EQ(found, "") << "placeholders in " << folder;
  }
}

TEST_F(UnpackedPackages, TheIconsAreCompressedPngs) {
  int icons = 0;
  for (const auto& item : fs::recursive_directory_iterator(Root("zozez") / "usr/share/icons")) {
    if (item.path().extension() != ".png") continue;
    ++icons;
    const std::optional<art::RgbaImage> icon = art::DecodePng(art::ReadFile(item.path()));
    ASSERT_TRUE(icon.has_value()) << item.path();
    // Stored without compression, the file would be larger than its RGBA samples.
    EXPECT_LT(fs::file_size(item.path()), icon->pixels.size() * 4) << item.path();
  }
  // A loop over no icons would pass, so the count is checked too: seven, as many as the sizes the
  // install test lists.
  EXPECT_EQ(icons, 7);
}

std::string EntryValue(const fs::path& entry, const std::string& key) {
  std::ifstream file(entry);
  for (std::string line; std::getline(file, line);) {
    // The key has to start the line with = right after it, so Exec does not match TryExec=; the
    // first such line wins, whatever group it is in.
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

class PackageInScratchRoot : public testsupport::GameWindowTest {
 protected:
  PackageInScratchRoot() : GameWindowTest(1280, 800) {}

  void SetUp() override {
    // A fatal failure in the base SetUp only leaves that function; the macro makes this one return
    // as well.
    ASSERT_NO_FATAL_FAILURE(GameWindowTest::SetUp());
    // Only usr is cleared: UnpackedPackages keeps its folders beside it, under apart.
    fs::remove_all(fs::path(ZOZEZ_PACKAGE_ROOT) / "usr");
    for (const std::string& package : {kGame, kData}) {
      const std::string unpacked = testsupport::Capture(
          "dpkg -x '" + package + "' '" ZOZEZ_PACKAGE_ROOT "' 2>&1; echo status=$?");
      ASSERT_NE(unpacked.find("status=0"), std::string::npos) << unpacked;
    }
  }

  // The window's class (the second name of WM_CLASS).
  std::string WindowClass() {
    const std::string text = session.Shell("xprop -id " + window + " WM_CLASS");
    std::smatch names;
    const std::regex pair(R"raw("([^"]*)", "([^"]*)")raw");
    return std::regex_search(text, names, pair) ? names[2].str() : "";
  }

  // Width, height and the first (top left) pixel of the window's icon.
  std::vector<long> IconStart() {
    // The property holds width, height and then the pixels as 32-bit numbers, and the format
    // prints just the first three. A window without it gives no digits and so an empty list.
    const std::string text = session.Shell("xprop -id " + window +
                                           " -notype -f _NET_WM_ICON 32c '=$0,$1,$2' _NET_WM_ICON");
    std::vector<long> values;
    const std::regex number(R"(\d+)");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
      values.push_back(std::stol(it->str()));
    return values;
  }
};

TEST_F(PackageInScratchRoot, StartsFullscreenWithItsDataUnderTheEntrysClassAndIcon) {
  std::vector<fs::path> entries;
  for (const auto& item :
       fs::directory_iterator(fs::path(ZOZEZ_PACKAGE_ROOT) / "usr/share/applications"))
    entries.push_back(item.path());
  ASSERT_EQ(entries.size(), 1u);
  const fs::path entry = entries.front();
  EXPECT_EQ(entry.filename(), std::string(ZOZEZ_APP_ID) + ".desktop");
  EXPECT_EQ(EntryValue(entry, "Exec"), "zozez");

  // As the desktop starts it: no options, from another working folder.
  ASSERT_TRUE(session.StartGame({}, log));
  window = session.FindGameWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
  ASSERT_TRUE(CoversTheScreen());
  ASSERT_TRUE(WaitForScreen("menu", "packaged-menu")) << "game log: " << log;

  EXPECT_EQ(WindowClass(), EntryValue(entry, "StartupWMClass"));
  const std::vector<long> icon = IconStart();
  ASSERT_EQ(icon.size(), 3u) << "the window has no icon";
  EXPECT_EQ(icon[0], 64);
  EXPECT_EQ(icon[1], 64);
  EXPECT_EQ(icon[2] >> 24, 0) << "the icon's corner is not transparent";
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
