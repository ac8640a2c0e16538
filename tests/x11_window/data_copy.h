#pragma once
// A copy of the generated data folder that one test may spoil (a file
// removed or replaced), removed again at the end.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class DataCopy {
 public:
  DataCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zozez-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    std::filesystem::copy(ZOZEZ_DATA_PATH, root_, std::filesystem::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;

  // Removes the file and gives its path, for writing something else there.
  std::filesystem::path Replace(const std::string& name) const {
    std::filesystem::remove(root_ / name);
    return root_ / name;
  }
  // Whether the file was there to remove.
  bool Remove(const std::string& name) const { return std::filesystem::remove(root_ / name); }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace testsupport
