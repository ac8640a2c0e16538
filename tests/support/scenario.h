#pragma once
// Runs the real game entry on the headless backend. The game's globals live
// for the whole process, so a process runs one scenario: CTest starts every
// test case in a process of its own.
//
// With ZOZEZ_FRAME_HASHES_DIR set to a folder, every scenario writes the hash
// of each frame it flipped to FOLDER/Suite.Test.hashes, one a line, so two
// builds can be compared scenario by scenario, frame by frame (diff -r).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/headless/control.h"

namespace testsupport {

// FNV-1a over the pixels' bytes.
inline uint64_t HashPixels(const std::vector<uint16_t>& pixels) {
  uint64_t hash = 14695981039346656037ull;
  for (uint16_t pixel : pixels) {
    hash = (hash ^ (pixel & 0xFF)) * 1099511628211ull;
    hash = (hash ^ (pixel >> 8)) * 1099511628211ull;
  }
  return hash;
}

// Where this scenario's hashes go, or empty when none are asked for.
inline std::string FrameHashesPath() {
  const char* folder = std::getenv("ZOZEZ_FRAME_HASHES_DIR");
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (folder == nullptr || *folder == '\0' || test == nullptr) return {};
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
  return std::string(folder) + "/" + name + ".hashes";
}

inline void WriteFrameHashes(const std::string& path, const std::vector<uint64_t>& hashes) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) {
    ADD_FAILURE() << "cannot write the frame hashes to " << path;
    return;
  }
  for (uint64_t hash : hashes) std::fprintf(out, "%016llx\n", (unsigned long long)hash);
  std::fclose(out);
}

inline int RunGame() {
  static int runs = 0;
  if (++runs > 1) {
    ADD_FAILURE() << "the game's entry ran twice in one process: run each scenario on its own "
                     "(ctest, or --gtest_filter with one test)";
    return -1;
  }
  const std::string hashesPath = FrameHashesPath();
  auto hashes = std::make_shared<std::vector<uint64_t>>();
  if (!hashesPath.empty()) {
    platform::headless::OnFlip([hashes](const platform::headless::Frame& frame) {
      hashes->push_back(HashPixels(frame.pixels));
    });
  }
  char commandLine[] = "";
  const int status = WinMain(nullptr, nullptr, commandLine, 1);
  if (!hashesPath.empty()) WriteFrameHashes(hashesPath, *hashes);
  return status;
}

}  // namespace testsupport
