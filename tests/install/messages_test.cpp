// The lines the game writes on standard error speak the player's language,
// as its boxes and its help do: English under an English locale, German
// under a German one, under C and with none. The built game runs with no
// display, so each case ends before a window would open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/install/game_run.h"

namespace {

namespace fs = std::filesystem;

// Each case starts the game under its own locale in a folder of prepared recordings and compares
// the first line it prints with the expected text. The fixture builds that folder anew for every
// case, and the START in an expected line is replaced by its path before comparing. A separate
// test covers the search for data, using a lone copy of the game, because the fixture always
// supplies a data folder.
constexpr const char* kEnglish = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8";
constexpr const char* kGerman = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8";
// LANGUAGE asks for English here, yet the cases expect German: under the C locale that variable
// must not count.
constexpr const char* kC = "LANGUAGE=en LC_ALL= LC_MESSAGES= LANG=C";
// Setting the variables to nothing, instead of leaving them out, keeps the locale of the machine
// from leaking in.
constexpr const char* kNone = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=";

// One run of the game and what it must say. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct Said {
  const char* name;
  const char* locale;
  const char* arguments;  // after --data DATA, from the start folder
  int status;
  const char* line;  // the first line; START stands for the start folder
};

// GoogleTest finds this by the type's namespace and prints the case's name on a failure instead of
// its raw bytes.
void PrintTo(const Said& c, std::ostream* out) { *out << c.name; }

constexpr Said kSaid[] = {
    {"RefusedRecordingInEnglish", kEnglish, "--record fifo", 1,
     "zozez: cannot write the recording START/fifo: not a regular file or a device"},
    {"RefusedRecordingInGerman", kGerman, "--record fifo", 1,
     "zozez: die Aufnahme START/fifo kann nicht geschrieben werden: weder eine gew\u00f6hnliche "
     "Datei noch ein Ger\u00e4t"},
    {"RefusedRecordingUnderC", kC, "--record fifo", 1,
     "zozez: die Aufnahme START/fifo kann nicht geschrieben werden: weder eine gew\u00f6hnliche "
     "Datei noch ein Ger\u00e4t"},
    {"BadLineInEnglish", kEnglish, "--replay bad.rec", 1,
     "zozez: START/bad.rec is not a recording of this game (line 3: not an input, the seed or "
     "the end)"},
    {"BadLineInGerman", kGerman, "--replay bad.rec", 1,
     "zozez: START/bad.rec ist keine Aufnahme dieses Spiels (Zeile 3: weder eine Eingabe noch "
     "seed noch end)"},
    {"BadLineWithoutLocale", kNone, "--timedemo bad.rec", 1,
     "zozez: START/bad.rec ist keine Aufnahme dieses Spiels (Zeile 3: weder eine Eingabe noch "
     "seed noch end)"},
    {"TooLargeInEnglish", kEnglish, "--replay huge.rec", 1,
     "zozez: cannot read the recording START/huge.rec: larger than 16777216 bytes"},
    {"TooLargeInGerman", kGerman, "--replay huge.rec", 1,
     "zozez: die Aufnahme START/huge.rec kann nicht gelesen werden: gr\u00f6\u00dfer als "
     "16777216 Bytes"},
    {"NoDisplayInEnglish", kEnglish, "", 1,
     "Zozez: no usable display (SDL_VIDEODRIVER=none-such): none-such not available"},
    {"NoDisplayInGerman", kGerman, "", 1,
     "Zozez: keine nutzbare Anzeige (SDL_VIDEODRIVER=none-such): none-such not available"},
};

class Messages : public ::testing::TestWithParam<Said> {
 protected:
  void SetUp() override {
    scratch = testsupport::ScratchFolder("messages");
    start = scratch / "start";
    data = scratch / "data";
    fs::create_directories(start);
    // An empty GFX folder is enough for the game to accept this as its data folder and go on to
    // the recordings.
    fs::create_directories(data / "GFX");
    // A named pipe is neither a regular file nor a device, so recording into it has to be refused.
    ASSERT_EQ(mkfifo((start / "fifo").c_str(), 0600), 0);
    std::ofstream(start / "bad.rec") << "zozez-recording 1\nseed 1\n5 wheel 1 1\nend 5\n";
    std::ofstream(start / "huge.rec") << "zozez-recording 1\nseed 1\nend 1\n";
    // Grows the file to 104857600 bytes, above the limit of 16777216, without writing them out.
    // Its opening lines are well formed, so the size is what gets reported.
    fs::resize_file(start / "huge.rec", size_t(100) << 20);  // sparse
  }
  void TearDown() override { fs::remove_all(scratch); }

  fs::path scratch, start, data;
};

// Replaces every START, five characters long, by the folder's path, which changes from run to run.
std::string WithStart(std::string line, const fs::path& start) {
  for (size_t at; (at = line.find("START")) != std::string::npos;) {
    line.replace(at, 5, start.string());
  }
  return line;
}

TEST_P(Messages, SpeakThePlayersLanguage) {
  const Said& c = GetParam();
  const std::string arguments = "--data '" + data.string() + "' " + c.arguments;
  // RunGame would force the English locale, so the command is built here with the locale of the
  // case. It changes into the start folder first, which is why the arguments can name the
  // recordings without a path.
  const auto run = testsupport::RunShell(
      testsupport::GameCommand(ZOZEZ_GAME_PATH, arguments, start.string(), c.locale) + " 2>&1");
  EXPECT_EQ(run.status, c.status);
  // Indexing the first line below needs at least one to exist.
  ASSERT_FALSE(run.Lines().empty());
  EXPECT_EQ(run.Lines()[0], WithStart(c.line, start)) << run.output;
}

// The generator turns the case's name into the test's suffix, as in
// Lines/Messages.SpeakThePlayersLanguage/BadLineInGerman.
INSTANTIATE_TEST_SUITE_P(Lines, Messages, ::testing::ValuesIn(kSaid),
                         [](const auto& info) { return std::string(info.param.name); });

// With no data folder anywhere, the one line names the folders searched.
TEST(Messages, NoDataFolderInEitherLanguage) {
  // Data in the configured folder would be found, and the message under test would never appear.
  if (fs::is_directory(fs::path(ZOZEZ_INSTALLED_DATA_DIR) / "GFX")) {
    GTEST_SKIP() << "an installed game's data is in the way";
  }
  const fs::path scratch = testsupport::ScratchFolder("messages-no-data");
  fs::create_directories(scratch / "bin");
  // A copy in an otherwise empty folder has no data beside it to find.
  fs::copy_file(ZOZEZ_GAME_PATH, scratch / "bin" / "zozez");
  const struct {
    const char* locale;
    const char* starts;
  } cases[] = {
      {kEnglish, "zozez: no data folder with GFX/ found; searched "},
      {kGerman, "zozez: kein Datenordner mit GFX/ gefunden; durchsucht: "},
      {kC, "zozez: kein Datenordner mit GFX/ gefunden; durchsucht: "},
  };
  for (const auto& c : cases) {
    const auto run = testsupport::RunShell(
        testsupport::GameCommand((scratch / "bin" / "zozez").string(), "", "/", c.locale) +
        " 2>&1");
    EXPECT_EQ(run.status, 1) << c.locale;
    ASSERT_EQ(run.Lines().size(), 1u) << run.output;
    // Searching backwards from position 0 can match only at the start, so 0 means that the line
    // begins with the text. The folders listed after it vary and are left unchecked.
    EXPECT_EQ(run.Lines()[0].rfind(c.starts, 0), 0u) << run.output;
  }
  fs::remove_all(scratch);
}

}  // namespace
