// --record, --replay and --timedemo as a player types them: FILE from the
// folder the game was started in, never a recording inside the data folder,
// no wait on a file that never ends, and one clear line for each mistake.
// The game here has no display, so it ends right after opening the recording.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/install/game_run.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunGame;

std::string TextOf(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A start folder and a data folder (GFX/ is all the game looks for before it
// opens the recording), both writable, side by side in a scratch folder.
class RecordingOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = testsupport::ScratchFolder("recording-options");
    start = scratch / "start";
    data = scratch / "data";
    fs::create_directories(start);
    fs::create_directories(data / "GFX");
    fs::create_directories(data / "SFX");
    std::ofstream(data / "GFX" / "Font.bmp") << "a picture";
    std::ofstream(data / "SFX" / "Shot.wav") << "a sound";
    std::ofstream(data / "Crosshair2.cur") << "a cursor";
    dataFiles = FilesUnder(data);
  }
  void TearDown() override { fs::remove_all(scratch); }

  testsupport::GameRun Run(const std::string& arguments, const fs::path& from) {
    return RunGame(ZOZEZ_GAME_PATH, "--data '" + data.string() + "' " + arguments, from.string());
  }

  fs::path scratch, start, data;
  std::vector<std::string> dataFiles;
};

TEST_F(RecordingOptions, TwoOfThemSayTheyExcludeEachOther) {
  const struct {
    const char* arguments;
    const char* said;
  } cases[] = {
      {"--replay a.rec --timedemo b.rec",
       "zozez: --replay a.rec and --timedemo b.rec exclude each other"},
      {"--record a.rec --record b.rec",
       "zozez: --record a.rec and --record b.rec exclude each other"},
      {"--timedemo a.rec --record b.rec --window",
       "zozez: --timedemo a.rec and --record b.rec exclude"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.arguments, start);
    EXPECT_EQ(run.status, 2) << c.arguments;
    ASSERT_FALSE(run.Lines().empty());
    EXPECT_EQ(run.Lines()[0].rfind(c.said, 0), 0u) << run.output;
    EXPECT_EQ(run.output.find("unknown"), std::string::npos) << run.output;
  }
  EXPECT_TRUE(FilesUnder(start).empty());
}

// The data folder holds a recording of the same name that would be read,
// were FILE taken from there.
TEST_F(RecordingOptions, ARelativeFileIsReadFromTheStartFolder) {
  std::ofstream(start / "game.rec") << "zozez-recording 1\n";
  std::ofstream(data / "game.rec") << "zozez-recording 1\nseed 1\n";
  for (const char* option : {"--replay", "--timedemo"}) {
    const auto run = Run(std::string(option) + " game.rec", start);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.Lines().at(0), "zozez: " + (start / "game.rec").string() +
                                     " is not a recording of this game (line 2: no end line)")
        << run.output;
  }
}

struct IntoData {
  const char* name;
  const char* file;  // relative to the start folder unless "from data"
  bool fromData;
};

// Whatever way FILE names a file of the data folder, nothing in it changes
// and the line says why.
TEST_F(RecordingOptions, ARecordingInsideTheDataFolderIsRefused) {
  fs::create_directory_symlink(data / "GFX", start / "pictures");
  const IntoData cases[] = {
      {"RelativeFromData", "GFX/Font.bmp", true},   {"ThroughDots", "../data/SFX/Shot.wav", false},
      {"ThroughALink", "pictures/Font.bmp", false}, {"ANewFile", "../data/new.rec", false},
      {"TheCursor", "Crosshair2.cur", true},
  };
  for (const IntoData& c : cases) {
    const auto run = Run(std::string("--record ") + c.file, c.fromData ? data : start);
    EXPECT_EQ(run.status, 1) << c.name;
    ASSERT_EQ(run.Lines().size(), 1u) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find("will not record into"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("inside the data folder " + fs::canonical(data).string()),
              std::string::npos)
        << run.output;
  }
  EXPECT_EQ(FilesUnder(data), dataFiles);
  EXPECT_EQ(TextOf(data / "GFX" / "Font.bmp"), "a picture");
}

// The game cannot start here (no display): nothing is left behind, neither
// the recording nor the file it grows in.
TEST_F(RecordingOptions, ARecordingOfAGameThatNeverStartedLeavesNoFile) {
  const auto run = Run("--record game.rec", start);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(FilesUnder(start).empty());
  EXPECT_EQ(FilesUnder(data), dataFiles);
}

struct NeverEnding {
  const char* arguments;
  const char* said;
};

void PrintTo(const NeverEnding& c, std::ostream* out) { *out << c.arguments; }

class RecordingOptionsRefuse : public RecordingOptions,
                               public ::testing::WithParamInterface<NeverEnding> {};

// Each of these once waited for ever before any window or grew without end.
TEST_P(RecordingOptionsRefuse, AFileThatIsNoRecordingAtOnce) {
  ASSERT_EQ(mkfifo((start / "fifo").c_str(), 0600), 0);
  {
    std::ofstream huge(start / "huge.rec");
    huge << "zozez-recording 1\nseed 1\nend 1\n";
  }
  fs::resize_file(start / "huge.rec", size_t(100) << 20);  // sparse
  const auto run = Run(GetParam().arguments, start);
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Lines().size(), 1u) << run.output;
  EXPECT_NE(run.output.find(GetParam().said), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordingOptionsRefuse,
    ::testing::Values(NeverEnding{"--timedemo /dev/zero", "/dev/zero: not a regular file"},
                      NeverEnding{"--replay fifo", "fifo: not a regular file"},
                      NeverEnding{"--timedemo fifo", "fifo: not a regular file"},
                      NeverEnding{"--record fifo", "fifo: not a regular file or a device"},
                      NeverEnding{"--timedemo huge.rec", "huge.rec: larger than 16777216 bytes"}),
    [](const auto& info) {
      std::string name = info.param.arguments;
      name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }),
                 name.end());
      return name;
    });

// A newline in a name cannot forge a line of its own on stderr.
TEST_F(RecordingOptions, ControlCharactersInANameAreShownEscaped) {
  const auto run =
      RunGame(ZOZEZ_GAME_PATH, "--data \"$(printf 'x\\nzozez: forged\\t')\"", start.string());
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Lines().size(), 1u) << run.output;
  EXPECT_NE(run.output.find("--data x\\nzozez: forged\\t: no GFX/"), std::string::npos)
      << run.output;
}

// Output into a pipe nobody reads any more (`zozez ... | true`) ends the
// game as usual, not by SIGPIPE.
TEST(Output, IntoAClosedPipeEndsNormally) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  std::vector<std::string> argv = {ZOZEZ_GAME_PATH, "--help"};
  auto args = testsupport::CStrings(argv);
  pid_t game = -1;
  ASSERT_EQ(posix_spawn(&game, args[0], &actions, nullptr, args.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
