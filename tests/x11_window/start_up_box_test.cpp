// A failure that ends the game before its window opens shows a box, as the
// game's set-up failures do: captioned "Error", in the game's language
// (German, or English where the locale asks for it), naming the folder or
// file; its OK ends the game with status 1, and the stderr line stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"

namespace {

namespace fs = std::filesystem;
using testsupport::XSession;

constexpr const char* kCaption = "Error";

std::string TextOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class StartUpBox : public testsupport::GameWindowTest {
 protected:
  StartUpBox() : GameWindowTest(1280, 1024) {}

  // The box's own pixels, saved as <test>-<name>.png.
  std::string BoxPicture(const std::string& box, const std::string& name) {
    session.MovePointer({0, 0});  // no button drawn as hovered
    const std::string png = OutputPath("-" + name + ".png");
    session.Shell("import -window " + box + " png:'" + png + "'");
    return png;
  }

  // Shows the box the game should have shown, with the same caption and
  // text, and says how many pixels of the game's box differ from it.
  std::string DifferenceFromTheBoxFor(const std::string& text, const std::string& gameBox) {
    const pid_t reference = session.StartClient({ZOZEZ_SHOW_BOX_PATH, kCaption, text});
    const std::string box = session.FindBox(kCaption);
    if (reference <= 0 || box.empty()) return "no reference box";
    const std::string picture = BoxPicture(box, "expected-box");
    session.PressOk(box);
    return session.Shell("compare -metric AE '" + gameBox + "' '" + picture + "' null: 2>&1");
  }

  // Starts the game with `arguments`, which must fail before its window.
  void ExpectBoxOkAndStatus1(const std::vector<std::string>& arguments, const std::string& text) {
    ASSERT_TRUE(session.StartGame(arguments, log));
    const std::string box = session.FindBox(kCaption);
    ASSERT_FALSE(box.empty()) << "no box captioned Error; game log: " << TextOf(log);
    const std::string picture = BoxPicture(box, "box");
    session.PressOk(box);
    EXPECT_TRUE(session.BoxGone(kCaption)) << "OK did not close the box";
    const auto status = WaitForGameExit();
    ASSERT_TRUE(status.has_value()) << "the game did not end after OK";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(DifferenceFromTheBoxFor(text, picture), "0") << "the box does not say: " << text;
  }
};

TEST_F(StartUpBox, NoDataFolderNamesTheFolderSearched) {
  const fs::path folder = fs::path(ZOZEZ_SCREENSHOT_DIR) / "Ohne Daten";
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(ExpectBoxOkAndStatus1(
      {"--data", folder.string()},
      "Fehler beim Finden des Datenordners (GFX). Gesucht in:\n\n" + folder.string()));
  EXPECT_NE(TextOf(log).find("zozez: --data " + folder.string() + ": darin ist kein Ordner GFX/"),
            std::string::npos)
      << TextOf(log);
}

TEST_F(StartUpBox, SaysItInEnglishWhereTheLocaleAsksForEnglish) {
  const fs::path folder = fs::path(ZOZEZ_SCREENSHOT_DIR) / "No data";
  fs::create_directories(folder);
  session.GameEnvironment()["LANG"] = "en_US.UTF-8";
  ASSERT_NO_FATAL_FAILURE(ExpectBoxOkAndStatus1(
      {"--data", folder.string()},
      "Could not find the data folder (GFX). Searched in:\n\n" + folder.string()));
  EXPECT_NE(TextOf(log).find("zozez: --data " + folder.string() + ": no GFX/ folder in it"),
            std::string::npos)
      << TextOf(log);
}

TEST_F(StartUpBox, ARecordingIntoTheDataFolderIsRefusedAndThePictureStays) {
  testsupport::DataCopy data;
  const fs::path font = data.Root() / "GFX" / "Font.bmp";
  const std::string before = TextOf(font);
  ASSERT_NO_FATAL_FAILURE(
      ExpectBoxOkAndStatus1({"--data", data.Root().string(), "--record", font.string()},
                            "Fehler beim Anlegen der Aufnahme im Datenordner\n\n" + font.string()));
  EXPECT_NE(TextOf(log).find("zeichnet nicht in " + font.string() + " auf"), std::string::npos)
      << TextOf(log);
  EXPECT_EQ(TextOf(font), before) << "the picture was changed";
}

}  // namespace
