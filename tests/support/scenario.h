#pragma once
// Runs the real game entry on the headless backend. The game's globals live
// for the whole process, so a process runs one scenario: CTest starts every
// test case in a process of its own.
#include <gtest/gtest.h>

#include "platform/entry.h"
#include "platform/headless/control.h"

namespace testsupport {

inline int RunGame() {
  static int runs = 0;
  if (++runs > 1) {
    ADD_FAILURE() << "the game's entry ran twice in one process: run each scenario on its own "
                     "(ctest, or --gtest_filter with one test)";
    return -1;
  }
  char commandLine[] = "";
  return WinMain(nullptr, nullptr, commandLine, 1);
}

}  // namespace testsupport
