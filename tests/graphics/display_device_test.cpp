/*
 * Checks colour packing, surface creation and the start-up of the display device against a
 * headless platform that can be told to fail and records what it was asked to do. The channel
 * shifts are shared state outside the device: DetectPixelFormat sets them from a surface, and
 * PackColor and ColorKey give layout-dependent values, so detection has to come before packing.
 * Tests without the fixture reset that state themselves. Live surface counts taken before and
 * after a device's lifetime show whether it released what it created.
 */
#include "graphics/display_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/headless/control.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/display_fixture.h"
#include "tests/support/temp_dir.h"

namespace headless = platform::headless;

namespace {

struct PackCase {
  int red, green, blue;
  int32_t expected;
};

class PackColor565 : public DisplayFixture {};
// Same fixture with one bit less for green, so red moves down from bit 11 to bit 10.
class PackColor555 : public DisplayFixture {
  platform::PixelLayout Layout() const override { return platform::PixelLayout::Xrgb1555; }
};

// The right shift drops the low bits a channel has no room for, and the left shift moves the rest
// into place. For (8, 4, 8) that is 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3 = 1, giving 0x0800 + 0x0020
// + 1 = 0x0821. (7, 3, 7) holds the largest values that still truncate to 0, so rounding would be
// noticed.
TEST_F(PackColor565, DetectsTheLayoutAndPacksByTruncation) {
  EXPECT_EQ((std::vector<int32_t>{redRightShift, greenRightShift, blueRightShift}),
            (std::vector<int32_t>{3, 2, 3}));
  EXPECT_EQ((std::vector<int32_t>{redLeftShift, greenLeftShift, blueLeftShift}),
            (std::vector<int32_t>{11, 5, 0}));
  const PackCase cases[] = {
      {255, 0, 255, 0xF81F},
      {255, 255, 255, 0xFFFF},
      {128, 128, 128, (16 << 11) | (32 << 5) | 16},
      {8, 4, 8, 0x0821},
      {7, 3, 7, 0},
      {0, 0, 0, 0},
  };
  for (const PackCase& c : cases) {
    EXPECT_EQ(PackColor(c.red, c.green, c.blue), c.expected)
        << c.red << "," << c.green << "," << c.blue;
  }
  EXPECT_EQ(ColorKey(), 0xF81F);
}

// Green loses three bits here, so the 4 in (8, 4, 8) becomes 0 and only red and blue remain,
// unlike in the 565 layout.
TEST_F(PackColor555, DetectsTheLayoutAndPacksByTruncation) {
  EXPECT_EQ((std::vector<int32_t>{redRightShift, greenRightShift, blueRightShift}),
            (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ((std::vector<int32_t>{redLeftShift, greenLeftShift, blueLeftShift}),
            (std::vector<int32_t>{10, 5, 0}));
  const PackCase cases[] = {
      {255, 0, 255, 0x7C1F},
      {255, 255, 255, 0x7FFF},
      {8, 4, 8, (1 << 10) | 1},
      {0, 0, 0, 0},
  };
  for (const PackCase& c : cases) {
    EXPECT_EQ(PackColor(c.red, c.green, c.blue), c.expected)
        << c.red << "," << c.green << "," << c.blue;
  }
}

// A null surface offers no masks to read; the call must still return and leave a red left shift of
// 0. The reset comes first so that shifts detected by an earlier test cannot influence the result.
TEST(DetectPixelFormat, EndsOnMasksWithoutBits) {
  DisplayFixture::ResetPixelFormat();
  DetectPixelFormat(nullptr);
  EXPECT_EQ(redLeftShift, 0);
  EXPECT_EQ(PackColor(0, 0, 0), 0);
}

class DisplaySurfaces : public DisplayFixture {
 protected:
  // Lets the tests use relative paths such as GFX/Font.bmp; each test gets its own fixture object
  // and so its own directory.
  testsupport::TempWorkingDir dir;
};

TEST_F(DisplaySurfaces, BlankSurfaceIsAllColorKey) {
  OwnedSurface blank = display.CreateBlankSurface(128, 32);
  ASSERT_NE(blank, nullptr);
  ASSERT_EQ(blank->Width(), 128);
  ASSERT_EQ(blank->Height(), 32);
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 128; ++x) ASSERT_EQ(blank->GetPixel(x, y), ColorKey());
  }
}

// The 32x16 source is stretched ten times across and twenty times down. Its colour border at x =
// 16 therefore falls at 160: column 159 still comes from source column 15, which is magenta, and
// column 160 is the first green one. The file is written with a forward slash but loaded with a
// backslash, so the loader has to accept that separator.
TEST_F(DisplaySurfaces, LoadsABitmapScaledToTheSizeAskedFor) {
  std::filesystem::create_directory("GFX");
  testsupport::WriteBytes(
      "GFX/Font.bmp", testsupport::BmpBytes(32, 16, [](int x, int) {
        return x < 16 ? testsupport::Color{255, 0, 255} : testsupport::Color{0, 255, 0};
      }));
  OwnedSurface font = display.LoadBitmapSurface("GFX\\Font.bmp", 320, 320);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Width(), 320);
  EXPECT_EQ(font->Height(), 320);
  EXPECT_EQ(font->GetPixel(159, 300), ColorKey());
  EXPECT_EQ(font->GetPixel(160, 0), PackColor(0, 255, 0));
}

TEST_F(DisplaySurfaces, MissingBitmapOrRefusedSurfaceGivesNoneSilently) {
  EXPECT_EQ(display.LoadBitmapSurface("GFX\\Missing.bmp", 10, 10), nullptr);
  // Refuses only the next creation; the second identical call has to succeed, which shows that one
  // failure leaves the device usable.
  headless::FailNext(headless::kFailSurfaceCreate);
  EXPECT_EQ(display.CreateBlankSurface(10, 10), nullptr);
  EXPECT_NE(display.CreateBlankSurface(10, 10), nullptr);
  EXPECT_EQ(display.CreateBlankSurface(0, 10), nullptr);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// One start-up step made to fail, with the text expected both in the message box and, followed by
// a newline, in the debug output.
struct InitStep {
  platform::FailureSwitch failSwitch;
  const char* message;
  std::optional<platform::FailureSwitch> nextStep;  // must never be tried after the failure
};

class DisplayInitFailure : public ::testing::TestWithParam<InitStep> {};

// Init must return 0, report once and leave no back buffer. The inner block destroys the device
// before surfaces are counted, so a primary surface created before the back buffer failed must be
// gone by then.
TEST_P(DisplayInitFailure, ShowsOneMessageAndTriesNoLaterStep) {
  headless::Reset();
  const int surfacesBefore = platform::LiveSurfaceCount();
  platform::WindowHandle window = CreateMainWindow(nullptr);
  ASSERT_NE(window, nullptr);
  headless::FailAlways(GetParam().failSwitch);
  {
    DisplayDevice display;
    EXPECT_EQ(display.Init(window), 0);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, GetParam().message);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "Error");
    EXPECT_EQ(headless::DebugOutput(), std::string(GetParam().message) + "\n");
    if (GetParam().nextStep) {
      EXPECT_EQ(headless::AttemptCount(*GetParam().nextStep), 0);
    }
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), surfacesBefore);
}

void PrintTo(const InitStep& step, std::ostream* out) { *out << step.failSwitch.name; }

// Each nextStep is the failing step of the following case, so together the cases pin down the
// order of start-up. The literal with \xE4 is split before "che" because a hex escape takes in
// every hex digit after it, and c is one.
INSTANTIATE_TEST_SUITE_P(
    EachStep, DisplayInitFailure,
    ::testing::Values(
        InitStep{headless::kFailDisplayCreate, "Fehler beim Anlegen des DirectDraw-Objekts",
                 headless::kFailCooperativeLevel},
        InitStep{headless::kFailCooperativeLevel, "Fehler beim Setzen des Kooperationsebene",
                 headless::kFailDisplayMode},
        InitStep{headless::kFailDisplayMode, "Fehler beim Setzen des Anzeigemodus 1024x768x16",
                 headless::kFailPrimarySurface},
        InitStep{headless::kFailPrimarySurface,
                 "Fehler beim Anlegen der prim\xE4ren Oberfl\xE4"
                 "che",
                 headless::kFailBackBuffer},
        InitStep{headless::kFailBackBuffer, "Fehler beim Anlegen des Puffers", std::nullopt}),
    [](const auto& info) { return std::to_string(info.index); });

// PackColor needs the layout of the real back buffer, so detection runs between Init and the first
// clear. Pixel (1023, 767) is the last one of a 1024x768 frame, which shows that the clear reached
// the far corner and that Flip presented it.
TEST(DisplayInit, ReadyDeviceFlipsTheBackBufferAndReleasesEverything) {
  headless::Reset();
  const int surfacesBefore = platform::LiveSurfaceCount();
  platform::WindowHandle window = CreateMainWindow(nullptr);
  {
    DisplayDevice display;
    ASSERT_EQ(display.Init(window), 1);
    DisplayFixture::ResetPixelFormat();
    DetectPixelFormat(display.GetBackBuffer());
    display.ClearBackBuffer(PackColor(0, 0, 255));
    display.Flip();
    EXPECT_EQ(headless::FlippedFrameCount(), 1);
    EXPECT_EQ(headless::LastFrame().width, 1024);
    EXPECT_EQ(headless::LastFrame().At(1023, 767), PackColor(0, 0, 255));
    EXPECT_TRUE(headless::MessageBoxes().empty());
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), surfacesBefore);
}

}  // namespace
