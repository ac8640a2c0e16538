#pragma once
// The paths the game is given, where the systems differ (sdl_paths.cpp,
// windows/sdl_paths.cpp): a path made absolute as the file system takes it,
// and how the file system tells folders apart. Paths are text as
// system_paths.h holds them.
#include <filesystem>
#include <string>

namespace platform::sdl {

// The path, given from the folder the game was started in, made absolute and
// without "." and ".." steps; as given when that cannot be done.
std::string AbsolutePath(const std::string& path);

// Whether a file written at `place` would lie in `folder` or below it, as the
// file system finds its way there: through links (a link at the place itself
// is replaced, not followed) and, on Windows, whatever the case of the
// letters, an 8.3 short name or a \\?\ form.
bool LiesWithin(const std::string& place, const std::filesystem::path& folder);

}  // namespace platform::sdl
