#pragma once
// A fresh folder that becomes the working directory for one test, so files
// the game reads relative to it (GFX/, SFX/) can be laid out per test.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TempWorkingDir {
 public:
  TempWorkingDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zozez-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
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
