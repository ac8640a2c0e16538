// The built game speaks the player's language in a real window: its menu
// shows the English picture where the locale or --language asks for English,
// the German one where they ask for German or name no language, or where the
// data folder holds no English pictures; and a message box says its text in
// English.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"

namespace {

using testsupport::XSession;

constexpr const char* kGermanMenu = "BG_Menu.bmp";
constexpr const char* kEnglishMenu = "en/BG_Menu.bmp";

struct LanguageCase {
  const char* name;
  std::map<std::string, std::string> locale;
  std::vector<std::string> arguments;
  bool withoutEnglishPictures;
  const char* menu;  // the picture the menu shows
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

const LanguageCase kCases[] = {
    {"EnglishLocale", {{"LANG", "en_US.UTF-8"}}, {}, false, kEnglishMenu},
    {"LanguageOption", {{"LANG", "de_DE.UTF-8"}}, {"--language", "en"}, false, kEnglishMenu},
    {"GermanLocale", {{"LANG", "de_DE.UTF-8"}}, {}, false, kGermanMenu},
    {"CLocale", {{"LANG", "C"}, {"LANGUAGE", "en"}}, {}, false, kGermanMenu},
    {"NoLocale", {{"LANG", ""}}, {}, false, kGermanMenu},
    {"EnglishWithoutEnglishPictures", {{"LANG", "en_US.UTF-8"}}, {}, true, kGermanMenu},
};

class GameLanguage : public testsupport::GameWindowTest,
                     public ::testing::WithParamInterface<LanguageCase> {
 protected:
  GameLanguage() : GameWindowTest(1024, 768) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadPicture(kEnglishMenu));
    for (const auto& [name, value] : GetParam().locale) session.GameEnvironment()[name] = value;
  }

  testsupport::DataCopy data;
};

// The menu picture the screen shows exactly, and not the other language's.
TEST_P(GameLanguage, TheMenuShowsThatLanguagesPicture) {
  const LanguageCase& c = GetParam();
  std::vector<std::string> arguments = c.arguments;
  if (c.withoutEnglishPictures) {
    std::filesystem::remove_all(data.Root() / "GFX" / "en");
    nameDataFolder = false;
    arguments.insert(arguments.end(), {"--data", data.Root().string()});
  }
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu(arguments));
  const std::string other = c.menu == kEnglishMenu ? kGermanMenu : kEnglishMenu;
  testsupport::Screenshot shot;
  const bool shown = XSession::WaitUntil([&] {
    shot = Look("menu");
    return SceneShare(shot, c.menu) > testsupport::kExactly;
  });
  EXPECT_TRUE(shown) << c.menu << " shows " << SceneShare(shot, c.menu) << " of its pixels";
  EXPECT_LT(SceneShare(shot, other), SceneShare(shot, c.menu));
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, GameLanguage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL's box on the screen, captioned as the game captions it, with the text
// the probe saw the game hand to SDL.
class MessageBoxInEnglish : public testsupport::GameWindowTest {
 protected:
  MessageBoxInEnglish() : GameWindowTest(1024, 768) {}

  std::string ProbeLog() const {
    std::ifstream file(probe);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string probe = std::string(ZOZEZ_SCREENSHOT_DIR) + "/language-probe-" +
                      std::to_string(getpid());
  testsupport::DataCopy data;
};

TEST_F(MessageBoxInEnglish, SaysAMissingSoundOnTheDesktop) {
  ASSERT_TRUE(data.Remove("SFX/Load1.wav"));
  std::filesystem::remove(probe);
  auto& environment = session.GameEnvironment();
  environment["LANG"] = "en_GB.UTF-8";
  environment["ZOZEZ_RENDERER_PROBE"] = probe;
  environment["LD_PRELOAD"] = ZOZEZ_RENDERER_PROBE_PATH;
  const char* asan = std::getenv("ASAN_OPTIONS");
  environment["ASAN_OPTIONS"] =
      std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
  ASSERT_TRUE(session.StartGame({"--data", data.Root().string()}, log));
  const bool boxShown = XSession::WaitUntil([&] {
    return session.Shell("xwininfo -root -tree | grep -cF '\"AddSound\"'") != "0\n";
  });
  Look("box");
  EXPECT_TRUE(boxShown) << "no box captioned AddSound; game log: " << log;
  EXPECT_NE(ProbeLog().find("message box AddSound: Could not load the file\n"), std::string::npos)
      << ProbeLog();
  EXPECT_EQ(EndWithSigterm(), 0);
  std::filesystem::remove(probe);
}

}  // namespace
