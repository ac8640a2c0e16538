#pragma once
// A real SDL window of the scene's size on SDL's dummy video driver, made as
// the game makes its window, for the tests of the SDL backend's own logic.
#include <gtest/gtest.h>

#include "platform/internal/input_feed.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/window.h"
#include "tests/support/posix.h"

namespace testsupport {

class DummySdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    platform::sdl::SetStartWindowed(true);
    platform::WindowClass windowClass;
    windowClass.procedure = Procedure;
    windowClass.className = kClassName;
    platform::RegisterWindowClass(windowClass);
    window = platform::CreateWindow(0, kClassName, "test",
                                    platform::kStylePopup | platform::kStyleVisible, 0, 0, 1024,
                                    768, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    platform::input::ResetFeed();
  }
  void TearDown() override { platform::DestroyWindow(window); }

  platform::WindowHandle window = nullptr;

 private:
  static constexpr const char* kClassName = "DummySdlWindow";

  static intptr_t Procedure(platform::WindowHandle handle, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    return platform::DefaultWindowProcedure(handle, message, wParam, lParam);
  }
};

}  // namespace testsupport
