// The recording file: what the reader refuses (each with its line), what it
// reads as data files are read, and a writer that leaves a whole recording
// or nothing.
#include "platform/common/recording_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/replay.h"
#include "tests/support/posix.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace replay = platform::replay;

// Tests recordings at three levels: text parsed in memory, files read by path, and a writer that
// collects its text in an unfinished file beside the place until it is committed. Refusals are
// rows of tables, each run as a test of its own and compared with the message expected. The file
// tests mostly work in a temporary folder with relative names and list that folder to see what was
// left behind. Where another game or a sudden end is needed, a forked child plays it and pipes
// keep the two processes in step.
constexpr const char* kHead = "zozez-recording 1\nseed 7\n";

std::string Recording(const std::string& body) { return kHead + body; }

// The order of the entries is unspecified, so callers count them, expect at most one, or sort
// before comparing. Names that begin with a dot are listed too, which is how unfinished files show
// up.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Byte for byte: a recording holds no line ending but "\n", on every system.
std::string TextOf(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. What the file held before is lost.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ParseRecording, ReadsEveryKindOfLine) {
  std::string error;
  // Cursor lines go to a list of their own: of the six lines, two end in cursors and four in
  // inputs, so inputs[3] is the mouse line of frame 9. That frame is also the end, which is
  // allowed.
  const auto game = replay::ParseRecording(
      Recording("0 cursor 512 384\n1 mouse 12 128\n3 cursor -4 900\n3 key 1 1\n"
                "4 focus 0 0\n9 mouse 8 4294967176\nend 9\n"),
      error);
  ASSERT_TRUE(game.has_value()) << error;
  EXPECT_EQ(game->seed, 7u);
  EXPECT_EQ(game->endFrame, 9);
  ASSERT_EQ(game->inputs.size(), 4u);
  EXPECT_EQ(game->inputs[3].kind, replay::InputKind::Mouse);
  // Larger than a signed 32-bit number can hold; it has to come back unchanged, not as -120.
  EXPECT_EQ(game->inputs[3].b, 4294967176);
  ASSERT_EQ(game->cursors.size(), 2u);
  EXPECT_EQ(game->cursors[1].when, 3);
  EXPECT_EQ(game->cursors[1].a, -4);
}

// What the writer's lines make, the reader reads back.
TEST(ParseRecording, ReadsWhatTheLinesAreWrittenAs) {
  const replay::RecordedInput key{12, 200, 1, replay::InputKind::Key};
  // Both coordinates sit on the limits of 32 bits. The leading 40 lies beyond the end at 12 and is
  // still accepted: a cursor line is not measured against the end frame as an input is.
  const replay::RecordedInput cursor{40, -2147483648, 2147483647, replay::InputKind::Cursor};
  std::string error;
  const auto game = replay::ParseRecording(
      std::string(replay::kFormatLine) + "\n" + replay::SeedLine(4294967295u) +
          replay::InputLine(key) + replay::InputLine(cursor) + replay::EndLine(12),
      error);
  ASSERT_TRUE(game.has_value()) << error;
  EXPECT_EQ(game->seed, 4294967295u);
  EXPECT_EQ(game->inputs.at(0).a, 200);
  EXPECT_EQ(game->cursors.at(0).a, -2147483648);
  EXPECT_EQ(game->endFrame, 12);
}

// Windows editors and mail turn every "\n" into "\r\n"; such a copy reads
// as the original.
TEST(ParseRecording, ReadsLinesEndedInCarriageReturnAndLineFeed) {
  const std::string original = Recording("0 cursor 512 384\n3 key 1 1\nend 9\n");
  std::string crlf;
  for (const char c : original) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string error;
  const auto game = replay::ParseRecording(crlf, error);
  ASSERT_TRUE(game.has_value()) << error;
  EXPECT_EQ(game->seed, 7u);
  EXPECT_EQ(game->endFrame, 9);
  ASSERT_EQ(game->inputs.size(), 1u);
  ASSERT_EQ(game->cursors.size(), 1u);
  EXPECT_EQ(game->cursors[0].a, 512);
}

struct Refused {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  std::string text;
  const char* error;  // the start of the reason
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's bytes.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class ParseRecordingRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ParseRecordingRefuses, NamingTheLine) {
  std::string error;
  EXPECT_FALSE(replay::ParseRecording(GetParam().text, error).has_value());
  // Searching backwards from position 0 can match only there, so this asks whether the error
  // starts with the expected text.
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Many rows go one step over a limit: 4294967296 for the seed, 256 for a key code, 2147483648 for
// a cursor coordinate. Two cursor lines may not share a number, so 5 after 5 is out of order. One
// "\r" before the "\n" belongs to the line ending, but a second one stays in the value and spoils
// it. A last line without its "\n" counts as cut off, even if it reads as a whole end line.
const Refused kRefused[] = {
    {"Empty", "", "line 1: the file is empty"},
    {"OtherFormat", "BM6\n", "line 1: not the first line"},
    {"OnlyTheFirstLine", "zozez-recording 1\n", "line 2: no end line"},
    {"NoEnd", Recording("3 key 1 1\n"), "line 4: no end line"},
    {"NegativeEnd", Recording("end -5\n"), "line 3: the end is not a frame count"},
    {"EndBeyondTheMostFrames", Recording("end 2000000000\n"),
     "line 3: the end is not a frame count"},
    {"EndOneBeyond", Recording("end 1000001\n"), "line 3: the end is not a frame count"},
    {"EndBeforeTheLastInput", Recording("50 key 1 1\nend 49\n"), "line 4: the end comes before"},
    {"SecondEnd", Recording("end 5\nend 6\n"), "line 4: a second end"},
    {"InputAfterTheEnd", Recording("end 5\n5 key 1 0\n"), "line 4: a line after the end"},
    {"TrailingData", Recording("end 5\n\n"), "line 4: a line after the end"},
    {"CutOff", Recording("end 5"), "line 3: cut off"},
    {"TwoCarriageReturns", Recording("end 5\r\r\n"), "line 3: the end is not"},
    {"SeedMissing", "zozez-recording 1\n1 key 1 1\nend 1\n", "line 2: the seed must come first"},
    {"SecondSeed", Recording("seed 8\nend 1\n"), "line 3: a second seed"},
    {"SeedTooLarge", "zozez-recording 1\nseed 4294967296\nend 1\n", "line 2: the seed is not"},
    {"KeyCodeTooLarge", Recording("1 key 256 1\nend 1\n"), "line 3: a value out of range"},
    {"KeyNeitherUpNorDown", Recording("1 key 1 2\nend 1\n"), "line 3: a value out of range"},
    {"FocusValue", Recording("1 focus 1 1\nend 1\n"), "line 3: a value out of range"},
    {"MouseOffset", Recording("1 mouse 0 5\nend 1\n"), "line 3: a value out of range"},
    {"MouseDataNegative", Recording("1 mouse 12 -1\nend 1\n"), "line 3: a value out of range"},
    {"CursorBeyond32Bits", Recording("1 cursor 2147483648 0\nend 1\n"), "line 3: a value out"},
    {"NegativeFrame", Recording("-1 key 1 1\nend 1\n"), "line 3: the frame or read"},
    {"FrameBeyondTheMost", Recording("1000001 key 1 1\nend 1\n"), "line 3: the frame or read"},
    {"FramesOutOfOrder", Recording("5 key 1 1\n4 key 1 0\nend 5\n"), "line 4: out of order"},
    {"CursorReadsOutOfOrder", Recording("5 cursor 1 1\n5 cursor 2 2\nend 5\n"),
     "line 4: out of order"},
    {"UnknownKind", Recording("1 wheel 1 1\nend 1\n"), "line 3: not an input"},
    {"MissingValue", Recording("1 key 1\nend 1\n"), "line 3: not an input"},
    {"ExtraValue", Recording("1 key 1 1 1\nend 1\n"), "line 3: not an input"},
    {"DoubleSpace", Recording("1 key  1 1\nend 1\n"), "line 3: not an input"},
    {"PlusSign", Recording("+1 key 1 1\nend 1\n"), "line 3: the frame or read"},
    {"NumberBeyond64Bits", Recording("99999999999999999999 cursor 1 1\nend 1\n"),
     "line 3: the frame or read"},
};

INSTANTIATE_TEST_SUITE_P(Recordings, ParseRecordingRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the file ---

struct Unreadable {
  const char* name;
  const char* path;  // under the test's folder unless absolute
  // The whole rest of the message, since the error is compared in full and not only by its start.
  const char* reason;
  const char* posixOnly = nullptr;  // why it means nothing on Windows
};

void PrintTo(const Unreadable& c, std::ostream* out) { *out << c.name; }

class ReadRecordingRefuses : public ::testing::TestWithParam<Unreadable> {};

// Never waited on, never read without a bound: each of these ends at once.
TEST_P(ReadRecordingRefuses, AFileThatIsNoRecording) {
  if (GetParam().posixOnly) {
    SKIP_WITHOUT_POSIX(GetParam().posixOnly);
  }
  testsupport::TempWorkingDir dir;
  // Made a string first, because == on two char pointers would compare addresses. The FIFO is made
  // for its own row only, so the rows that run everywhere do without mkfifo.
  if (std::string(GetParam().path) == "fifo") {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
  }
  fs::create_directory("folder");
  WriteText("huge.rec", Recording("end 1\n"));
  // The text before the added zeros is a valid recording, and the size is one byte over the limit:
  // 16777217 where 16777216 are allowed. The reason expected is the size, not a line of the
  // content.
  fs::resize_file("huge.rec", replay::kMaxRecordingBytes + 1);  // sparse: no time to write
  std::string error;
  EXPECT_FALSE(replay::ReadRecording(GetParam().path, error).has_value());
  EXPECT_EQ(error,
            "cannot read the recording " + std::string(GetParam().path) + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRecordingRefuses,
    ::testing::Values(Unreadable{"Missing", "missing.rec", "No such file or directory"},
                      Unreadable{"Fifo", "fifo", "not a regular file", "Windows has no FIFO"},
                      Unreadable{"Zeros", "/dev/zero", "not a regular file",
                                 "Windows has no /dev/zero"},
                      Unreadable{"Folder", "folder", "not a regular file"},
                      Unreadable{"TooLarge", "huge.rec", "larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadRecording, NamesTheFileAndTheLineOfANonRecording) {
  testsupport::TempWorkingDir dir;
  WriteText("bad.rec", Recording("end -5\n"));
  std::string error;
  EXPECT_FALSE(replay::ReadRecording("bad.rec", error).has_value());
  // Content that does not parse is reported by file and line, unlike the "cannot read" message for
  // a file that could not be read at all.
  EXPECT_EQ(error.rfind("bad.rec is not a recording of this game (line 3: ", 0), 0u) << error;
}

// --- the writer ---

TEST(RecordingWriter, ThePlaceHoldsNothingUntilTheRecordingIsComplete) {
  testsupport::TempWorkingDir dir;
  // With an older file at the place, the test can see that neither Open nor Flush touches it.
  WriteText("game.rec", "an older recording\n");
  replay::RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open("game.rec", error)) << error;
  writer.Append("zozez-recording 1\n");
  ASSERT_TRUE(writer.Flush(error)) << error;
  EXPECT_EQ(TextOf("game.rec"), "an older recording\n");
  // The older recording and the unfinished one beside it.
  EXPECT_EQ(FilesIn(dir.Path()).size(), 2u) << "no file beside the place takes the recording";
  writer.Append("seed 1\nend 0\n");
  // Commit also writes what was appended since the last Flush: the seed and end lines were never
  // flushed by the test.
  ASSERT_TRUE(writer.Commit(error)) << error;
  EXPECT_EQ(TextOf("game.rec"), "zozez-recording 1\nseed 1\nend 0\n");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"game.rec"});
}

TEST(RecordingWriter, AnAbandonedRecordingLeavesNoFile) {
  testsupport::TempWorkingDir dir;
  {
    // The inner block ends the writer's life before the folder is listed, so its destructor must
    // not bring a file back either.
    replay::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open("game.rec", error)) << error;
    writer.Append("zozez-recording 1\n");
    ASSERT_TRUE(writer.Flush(error)) << error;
    writer.Abandon();
  }
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// As the display's loss does: the process ends at once with _exit, and the
// unfinished file goes with it, with a line on stderr.
TEST(RecordingWriter, AbandonRemovesTheUnfinishedFileFromAnywhereAndSaysSo) {
  SKIP_WITHOUT_POSIX("the writer runs in a forked child process");
  testsupport::TempWorkingDir dir;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // From here on the child's stderr is the pipe, where the parent reads the line that Abandon
    // prints.
    dup2(pipeEnds[1], STDERR_FILENO);
    replay::RecordingWriter writer;
    std::string error;
    // The exit codes tell the parent which step failed. _exit also runs no destructors, so the
    // child neither removes the parent's temporary folder nor tidies up through its writer.
    if (!writer.Open("game.rec", error)) _exit(2);
    writer.Append("zozez-recording 1\n");
    if (!writer.Flush(error)) _exit(3);
    // The free function is given no writer and has to find the open recording by itself.
    replay::Abandon();
    _exit(0);
  }
  // As long as the parent held this end open, a child that printed nothing would leave the read
  // below waiting forever.
  close(pipeEnds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  char said[512] = "";
  const ssize_t length = read(pipeEnds[0], said, sizeof said - 1);
  close(pipeEnds[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
  // A failed read returns -1, which would become a huge length as size_t; it is raised to 0, and
  // the comparison then fails with an empty text.
  EXPECT_EQ(std::string(said, size_t(std::max<ssize_t>(length, 0))),
            "zozez: the recording game.rec could not be completed; nothing was written\n");
}

TEST(RecordingWriter, AFailedWriteGivesItsReason) {
  SKIP_WITHOUT_POSIX("the full disk is /dev/full");
  replay::RecordingWriter writer;
  std::string error;
  // The device opens like any other and refuses only the write, so the failure has to come out of
  // Flush. Its error is the bare reason, without the path that Open's errors carry.
  ASSERT_TRUE(writer.Open("/dev/full", error)) << error;
  writer.Append("zozez-recording 1\n");
  EXPECT_FALSE(writer.Flush(error));
  EXPECT_EQ(error, "No space left on device");
}

// The recording replaces the file at its place; one that may not be written
// is left alone, as writing it in place would.
TEST(RecordingWriter, LeavesAFileThatMayNotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  testsupport::TempWorkingDir dir;
  WriteText("kept.rec", "kept\n");
  // This replaces all permissions, leaving the owner nothing but reading. On POSIX, putting
  // another file in its place takes rights to the folder, not to the file, so Open has to check
  // the file itself.
  fs::permissions("kept.rec", fs::perms::owner_read);
  replay::RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open("kept.rec", error));
  EXPECT_EQ(error, "cannot write the recording kept.rec: Permission denied");
  EXPECT_EQ(TextOf("kept.rec"), "kept\n");
}

// Two writers to one place: the second is refused while the first runs,
// and the first completes untouched.
TEST(RecordingWriter, ASecondRecordingToTheSamePlaceIsRefused) {
  testsupport::TempWorkingDir dir;
  replay::RecordingWriter first;
  replay::RecordingWriter second;
  std::string error;
  ASSERT_TRUE(first.Open("game.rec", error)) << error;
  EXPECT_FALSE(second.Open("game.rec", error));
  // Only the start is compared, as the message goes on with the name of the unfinished file.
  EXPECT_EQ(error.rfind("cannot write the recording game.rec: another game is recording to it now",
                        0),
            0u)
      << error;
  EXPECT_FALSE(second.IsOpen());
  first.Append("zozez-recording 1\nseed 1\nend 0\n");
  ASSERT_TRUE(first.Commit(error)) << error;
  EXPECT_EQ(TextOf("game.rec"), "zozez-recording 1\nseed 1\nend 0\n");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"game.rec"});
}

// On every system: a leftover whose game is gone (no process has that id).
TEST(RecordingWriter, RemovesTheUnfinishedFileOfAGameThatIsGone) {
  testsupport::TempWorkingDir dir;
  // The name of an unfinished file: a dot, the name of the place, the process id, a dash with a
  // number, and .tmp.
  WriteText(".game.rec.999999999-0.tmp", "zozez-recording 1\n");
  replay::RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open("game.rec", error)) << error;
  writer.Append("zozez-recording 1\nseed 1\nend 0\n");
  ASSERT_TRUE(writer.Commit(error)) << error;
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"game.rec"});
}

// A child that opens a recording to game.rec and waits; killed, it leaves
// its unfinished file behind as a crash or a power loss would.
pid_t RecordInAChild(int& release) {
  // Through the first pipe the child reports whether Open succeeded; the second keeps it waiting,
  // with the recording open, until the caller closes release or kills it.
  int ready[2];
  int wait[2];
  if (pipe(ready) != 0 || pipe(wait) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // If the child kept its own copy of this end, its read would never see the pipe close and it
    // would wait forever.
    close(wait[1]);
    replay::RecordingWriter writer;
    std::string error;
    const char opened = writer.Open("game.rec", error) ? 'y' : 'n';
    if (write(ready[1], &opened, 1) != 1) _exit(2);
    char any;
    // Returns 0 once the parent closes release. The child then leaves by _exit, without the
    // writer's destructor, so its unfinished file stays behind in this case too.
    if (read(wait[0], &any, 1) < 0) _exit(3);
    _exit(0);
  }
  close(ready[1]);
  close(wait[0]);
  char opened = 'n';
  // Waits until the child holds the recording, so the caller never races with its Open. If the
  // child dies first, the pipe closes, the read gives 0 and the result is -1.
  if (child < 0 || read(ready[0], &opened, 1) != 1 || opened != 'y') return -1;
  close(ready[0]);
  // The caller owns this end and has to close it.
  release = wait[1];
  return child;
}

// What killed games left behind is removed at the next recording to the
// same place; what a running game holds refuses it; files that only look
// alike, or are another program's, stay.
TEST(RecordingWriter, RemovesWhatKilledGamesLeftAndRefusesARunningOne) {
  SKIP_WITHOUT_POSIX("the other games are forked child processes");
  testsupport::TempWorkingDir dir;
  // Each name misses the pattern in one way: no process id, an id that is not a number, another
  // place, no leading dot.
  const std::vector<std::string> others = {".game.rec.tmp", ".game.rec.12x-0.tmp",
                                           ".other.rec.1-0.tmp", "game.rec.1-0.tmp"};
  for (const auto& name : others) WriteText(name, "another program's\n");
  for (int kill_ = 0; kill_ < 2; ++kill_) {
    int release = -1;
    const pid_t killed = RecordInAChild(release);
    ASSERT_GT(killed, 0);
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    // Until it is waited for, a killed child remains as a zombie and its id still names a process;
    // the next recording begins after it is really gone.
    ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
    close(release);
    // The second game removed the first one's leftover when it began.
    EXPECT_EQ(FilesIn(dir.Path()).size(), others.size() + 1) << "after kill " << kill_;
  }

  int release = -1;
  const pid_t running = RecordInAChild(release);
  ASSERT_GT(running, 0);
  replay::RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open("game.rec", error));
  // The message names the file that stands in the way, and with it the id of the running game.
  EXPECT_NE(error.find("another game is recording to it now (.game.rec." +
                       std::to_string(running) + "-0.tmp)"),
            std::string::npos)
      << error;
  // Lets the child end by itself. Its leftover is then removed by the Open below, made on the same
  // writer that was refused a moment ago.
  close(release);
  ASSERT_EQ(waitpid(running, nullptr, 0), running);

  ASSERT_TRUE(writer.Open("game.rec", error)) << error;
  writer.Append("zozez-recording 1\nseed 1\nend 0\n");
  ASSERT_TRUE(writer.Commit(error)) << error;
  std::vector<std::string> left = FilesIn(dir.Path());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = others;
  expected.push_back("game.rec");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

struct Unwritable {
  const char* name;
  const char* path;
  const char* reason;
  const char* posixOnly = nullptr;  // why it means nothing on Windows
};

void PrintTo(const Unwritable& c, std::ostream* out) { *out << c.name; }

class RecordingWriterRefuses : public ::testing::TestWithParam<Unwritable> {};

// Never waited on: a FIFO without a reader would hold the game before its window.
TEST_P(RecordingWriterRefuses, APlaceItCannotWriteAndSaysWhy) {
  if (GetParam().posixOnly) {
    SKIP_WITHOUT_POSIX(GetParam().posixOnly);
  }
  testsupport::TempWorkingDir dir;
  if (std::string(GetParam().path) == "fifo") {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
  }
  fs::create_directory("folder");
  replay::RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open(GetParam().path, error));
  EXPECT_EQ(error, "cannot write the recording " + std::string(GetParam().path) + ": " +
                       GetParam().reason);
  // A refused Open leaves the writer closed.
  EXPECT_FALSE(writer.IsOpen());
}

// The writer creates no folders on the way to its place: for missing/game.rec it reports the
// system's own reason.
INSTANTIATE_TEST_SUITE_P(
    Places, RecordingWriterRefuses,
    ::testing::Values(Unwritable{"MissingFolder", "missing/game.rec", "No such file or directory"},
                      Unwritable{"Fifo", "fifo", "not a regular file or a device",
                                 "Windows has no FIFO"},
                      Unwritable{"Folder", "folder", "it is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
