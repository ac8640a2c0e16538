// What appstreamcli says of a metainfo, judged the same way by every test.
#pragma once

#include <sstream>
#include <string>

namespace testsupport {

// AppStream 1.0 (Debian 13) warns of a metainfo without a home page, which
// a build that names no publisher's home page (ZOZEZ_HOMEPAGE) has: none is
// made up. So that one warning passes when no home page was given; any
// other error or warning fails, as does a verdict that names none at all.
inline bool AppStreamAccepts(const std::string& verdict, bool homepageGiven) {
  if (verdict.find("Validation was successful") != std::string::npos) return true;
  if (homepageGiven || verdict.find("Validation failed") == std::string::npos) return false;
  std::istringstream lines(verdict);
  std::string line;
  bool onlyTheHomepage = false;
  while (std::getline(lines, line)) {
    if (line.rfind("E: ", 0) == 0) return false;
    if (line.rfind("W: ", 0) != 0) continue;
    if (line.find(" url-homepage-missing") == std::string::npos) return false;
    onlyTheHomepage = true;
  }
  return onlyTheHomepage;
}

}  // namespace testsupport
