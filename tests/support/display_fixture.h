#pragma once
// A ready display on the headless backend, for tests of code that draws.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "graphics/display_device.h"
#include "platform/headless/control.h"

class DisplayFixture : public ::testing::Test {
 public:
  // The pixel format counts up from zero, once per process in the game.
  static void ResetPixelFormat() {
    redRightShift = greenRightShift = blueRightShift = 0;
    redLeftShift = greenLeftShift = blueLeftShift = 0;
  }

 protected:
  void SetUp() override {
    platform::headless::Reset();
    platform::headless::SetPixelLayout(Layout());
    window = CreateMainWindow(nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(display.Init(window), 1);
    ResetPixelFormat();
    DetectPixelFormat(display.GetBackBuffer());
  }

  void TearDown() override { platform::DestroyWindow(window); }

  virtual platform::PixelLayout Layout() const { return platform::PixelLayout::Rgb565; }

  platform::WindowHandle window = nullptr;
  DisplayDevice display;
};
