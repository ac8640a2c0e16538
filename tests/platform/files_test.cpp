// Reading data files: what reaches a loader, and what a failed load leaves.
#include "platform/internal/files.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace {

// A loader that runs out of memory fails like any other: it gives nothing
// and one line on stderr, and the exception goes no further.
TEST(LoadReportingFailure, TurnsAnExceptionIntoAFailureWithOneLine) {
  testing::internal::CaptureStderr();
  const auto loaded = platform::LoadReportingFailure(
      "GFX/Big.bmp", [](std::string&) -> std::unique_ptr<int> { throw std::bad_alloc(); });
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(output,
            "Zozez: cannot load GFX/Big.bmp: " + std::string(std::bad_alloc().what()) + "\n");
}

TEST(LoadReportingFailure, NamesTheStepsReasonAndIsSilentOnSuccess) {
  testing::internal::CaptureStderr();
  const auto failed = platform::LoadReportingFailure("a.wav", [](std::string& failure) {
    failure = "not a WAV file";
    return std::optional<int>();
  });
  const auto loaded =
      platform::LoadReportingFailure("b.wav", [](std::string&) { return std::optional<int>(7); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zozez: cannot load a.wav: not a WAV file\n");
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(loaded, 7);
}

TEST(ReadWholeFile, NamesWhyAMissingOrOversizedFileIsNotRead) {
  std::string failure;
  EXPECT_FALSE(platform::ReadWholeFile("no such folder/x.bmp", 100, failure).has_value());
  EXPECT_EQ(failure, "No such file or directory");
  const std::string path = ::testing::TempDir() + "zozez_files_test.bin";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("0123456789", file);
  std::fclose(file);
  EXPECT_FALSE(platform::ReadWholeFile(path, 9, failure).has_value());
  EXPECT_EQ(failure, "larger than 9 bytes");
  const auto bytes = platform::ReadWholeFile(path, 10, failure);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 10u);
  std::remove(path.c_str());
}

}  // namespace
