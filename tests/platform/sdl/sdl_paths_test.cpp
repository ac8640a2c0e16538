// Paths in any letters: a recording named outside ASCII is written and read
// under exactly its name, and the data folder is found however a path
// spells it (on Windows: any case, an 8.3 short name, a \\?\ form).
#include "platform/sdl/sdl_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal/files.h"
#include "platform/common/recording_file.h"
#include "platform/internal/system_paths.h"
#include "tests/support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using platform::PathText;
using platform::sdl::LiesWithin;

// A folder in letters outside ASCII and spaces, holding data/GFX/Font.bmp.
class PathsInAnyLetters : public ::testing::Test {
 protected:
  // data2 is there because its name starts with data: a check that compared only the text of the
  // paths would take it for part of the data folder. Font.bmp gives the tests a file that exists,
  // to be reached by other spellings.
  PathsInAnyLetters()
      : folder(scratch.Path() / fs::path(u8"Spiele \u00C4") / fs::path(u8"Z\u00F6zez \u00DFpiel")) {
    fs::create_directories(folder / "data" / "GFX");
    fs::create_directories(folder / "data2");
    fs::create_directories(folder / "out");
    Write(folder / "data" / "GFX" / "Font.bmp", "picture");
  }

  // Nothing is left to a destructor: Commit is called and checked, so a failed write is reported
  // here with its reason. The ASSERTs return only from this function, and a test that depends on
  // the file wraps the call in ASSERT_NO_FATAL_FAILURE.
  static void Write(const fs::path& path, const std::string& bytes) {
    platform::replay::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(PathText(path), error)) << error;
    writer.Append(bytes);
    ASSERT_TRUE(writer.Commit(error)) << error;
  }

  // Must be declared before folder, whose initializer uses scratch.Path(); members are built in
  // the order of declaration.
  testsupport::TempWorkingDir scratch;
  fs::path folder;
};

TEST_F(PathsInAnyLetters, ARecordingIsWrittenAndReadUnderExactlyItsName) {
  const fs::path recording = folder / "out" / fs::path(u8"\u00DCbung \u00DF.rec");
  ASSERT_NO_FATAL_FAILURE(Write(recording, "recorded"));
  // The whole listing is compared, so a second entry fails the test as surely as a misspelt one.
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder / "out"))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<fs::path>{recording.filename()})
      << "the name or a temporary file differs";

  std::string failure;
  const auto bytes = platform::ReadWholeFile(PathText(recording), 100, failure);
  ASSERT_TRUE(bytes.has_value()) << failure;
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "recorded");
}

TEST_F(PathsInAnyLetters, TheTextOfAPathTurnsBackIntoTheSamePath) {
  EXPECT_EQ(platform::SystemPath(PathText(folder)), folder);
  // The target is normalized too, so "out/../data" must come out as plain "data", with no ".."
  // left in the text.
  EXPECT_EQ(platform::sdl::AbsolutePath(PathText(folder / "out" / ".." / "data")),
            PathText((folder / "data").lexically_normal()));
}

// Several of these places do not exist, even two folders deep, since a file about to be written
// must be judged before it is there. The path through "out/.." begins in another folder and still
// counts as inside.
TEST_F(PathsInAnyLetters, APlaceInTheDataFolderIsFoundHoweverItIsSpelt) {
  const fs::path data = folder / "data";
  const struct {
    fs::path place;
    bool within;
  } cases[] = {
      {data / "GFX" / "Font.bmp", true},
      {data / "new.rec", true},
      {data / "GFX" / "missing" / "deeper" / "x.rec", true},
      {folder / "out" / ".." / "data" / "x.rec", true},
      {folder / "data2" / "x.rec", false},
      {folder / "out" / "x.rec", false},
      {folder / "x.rec", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LiesWithin(platform::sdl::AbsolutePath(PathText(c.place)), data), c.within)
        << PathText(c.place);
  }
}

#ifdef _WIN32
// GetShortPathNameW returns the length without the terminator, so the second resize trims the
// buffer to the text. On failure it returns 0 and the result is empty; the path has to exist.
std::wstring ShortPath(const fs::path& path) {
  std::wstring out(MAX_PATH * 4, L'\0');
  out.resize(GetShortPathNameW(path.c_str(), out.data(), DWORD(out.size())));
  return out;
}

// Takes a copy and changes it in place. The length is passed on, so the call does not look for a
// terminator.
std::wstring Upper(std::wstring text) {
  CharUpperBuffW(text.data(), DWORD(text.size()));
  return text;
}

TEST_F(PathsInAnyLetters, OnWindowsTheDataFolderIsFoundInAnyCaseShortNameOrLongForm) {
  const fs::path data = folder / "data";
  const std::wstring font = (data / "GFX" / "Font.bmp").native();
  const std::wstring shortFolder = ShortPath(data / "GFX");
  // An empty short name would turn the second place below into "\Font.bmp" at the root of the
  // drive, and the failure would mislead.
  ASSERT_FALSE(shortFolder.empty());
  for (const std::wstring& place : {Upper(font), shortFolder + L"\\Font.bmp", L"\\\\?\\" + font,
                                    Upper(data.native()) + L"\\gfx\\x.rec"}) {
    EXPECT_TRUE(LiesWithin(platform::sdl::AbsolutePath(PathText(place)), data)) << PathText(place);
  }
  // The long form is handed over without AbsolutePath, so LiesWithin itself has to cope with the
  // prefix, and must not take every such path as inside.
  EXPECT_FALSE(LiesWithin(PathText(L"\\\\?\\" + (folder / "out" / "x.rec").native()), data));
}
#else
// By its text the linked path lies in "out", so only following the link puts it in the data
// folder. DATA is made as a folder of its own beside data, which needs a file system that tells
// case apart; where it does not, both names are one folder and the last check fails.
TEST_F(PathsInAnyLetters, OnLinuxALinkIntoTheDataFolderIsFollowedAndCaseCounts) {
  const fs::path data = folder / "data";
  fs::create_directory_symlink(data / "GFX", folder / "out" / "link");
  EXPECT_TRUE(LiesWithin(PathText(folder / "out" / "link" / "Font.bmp"), data));
  fs::create_directories(folder / "DATA" / "GFX");
  EXPECT_FALSE(LiesWithin(PathText(folder / "DATA" / "GFX" / "Font.bmp"), data));
}
#endif

}  // namespace
