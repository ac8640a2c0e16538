// The built Debian package: lintian finds no error in it, and unpacked into a
// scratch root, the game starts from there fullscreen with its data found,
// under the window class its desktop entry names and with its icon.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/window/game_window.h"

namespace {

namespace fs = std::filesystem;
using testsupport::XSession;

TEST(Package, LintianFindsNoError) {
  const std::string verdict =
      testsupport::Capture("lintian '" ZOZEZ_PACKAGE "' 2>&1; echo status=$?");
  EXPECT_NE(verdict.find("status=0"), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find("E: "), std::string::npos) << verdict;
}

std::string EntryValue(const fs::path& entry, const std::string& key) {
  std::ifstream file(entry);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

class PackageInScratchRoot : public testsupport::GameWindowTest {
 protected:
  PackageInScratchRoot() : GameWindowTest(1280, 800) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindowTest::SetUp());
    fs::remove_all(ZOZEZ_PACKAGE_ROOT);
    const std::string unpacked = testsupport::Capture(
        "dpkg -x '" ZOZEZ_PACKAGE "' '" ZOZEZ_PACKAGE_ROOT "' 2>&1; echo status=$?");
    ASSERT_NE(unpacked.find("status=0"), std::string::npos) << unpacked;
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
  const fs::path entry = fs::path(ZOZEZ_PACKAGE_ROOT) / "usr/share/applications" /
                         (std::string(ZOZEZ_APP_ID) + ".desktop");
  ASSERT_TRUE(fs::is_regular_file(entry));
  EXPECT_EQ(EntryValue(entry, "Exec"), "/usr/games/zozez");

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
