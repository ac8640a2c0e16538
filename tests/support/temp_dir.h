#pragma once
// A fresh folder that becomes the working directory for one test, so files
// the game reads relative to it (GFX/, SFX/) can be laid out per test.
#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

class TempWorkingDir {
 public:
  TempWorkingDir() {
    // A name no other test holds: create_directory fails on one that exists.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("zozez-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempWorkingDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempWorkingDir(const TempWorkingDir&) = delete;
  TempWorkingDir& operator=(const TempWorkingDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace testsupport
