// Paths stay the bytes the system gave: the folders are compared after every
// link is resolved.
#include "platform/sdl/sdl_paths.h"

#include <algorithm>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// The place a file at path is written: its folder with every link resolved,
// and its own name.
fs::path WrittenPlace(const fs::path& path) {
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
  return (error ? path.parent_path() : folder) / path.filename();
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute.lexically_normal().native();
}

bool LiesWithin(const std::string& place, const fs::path& folder) {
  std::error_code error;
  const fs::path real = fs::canonical(folder, error);
  return !error && Inside(WrittenPlace(place), real);
}

}  // namespace platform::sdl
