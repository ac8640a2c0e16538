/*
 * Runs the window calls on the headless backend: a class is registered, a window made from it, and
 * messages are posted, peeked and dispatched. Peeking takes a message from the queue, but the
 * window procedure sees it only once it is dispatched, whereas destroying a window calls the
 * procedure directly. That procedure records what it receives in a list shared by the tests, so
 * the fixture clears the list and resets the backend before each one. Time is simulated and moves
 * on when a peek finds nothing.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/control.h"

namespace {

std::vector<uint32_t> seen;

// Records first and then hands on to the default procedure, which the close test relies on: the
// default answer to a close message destroys the window, and that calls this function again with
// the destroy message. The 7 is an exit code to be recognised later in the quit message.
intptr_t Recording(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                   intptr_t lParam) {
  seen.push_back(message);
  if (message == platform::kMessageDestroy) platform::PostQuitMessage(7);
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

class WindowSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the registration: a class name can be taken only once, so the class left
    // by the previous test would make this one fail.
    platform::headless::Reset();
    seen.clear();
    platform::WindowClass windowClass;
    windowClass.procedure = Recording;
    windowClass.className = "TestClass";
    ASSERT_NE(platform::RegisterWindowClass(windowClass), 0);
    window = platform::CreateWindow(0, "TestClass", "Title", platform::kStylePopup, 0, 0, 1024, 768,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  platform::WindowHandle window = nullptr;
};

TEST_F(WindowSystem, ClassesNeedAProcedureAndAUniqueName) {
  platform::WindowClass noProcedure;
  noProcedure.className = "Other";
  EXPECT_EQ(platform::RegisterWindowClass(noProcedure), 0);
  // Complete in itself; the name already taken by the fixture is the reason for the refusal.
  platform::WindowClass again;
  again.procedure = Recording;
  again.className = "TestClass";
  EXPECT_EQ(platform::RegisterWindowClass(again), 0);
  EXPECT_EQ(
      platform::CreateWindow(0, "Unknown", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
}

TEST_F(WindowSystem, MessagesArriveInOrderAndDispatchToTheProcedure) {
  platform::PostWindowMessage(window, 0x0400, 1, 2);
  platform::PostWindowMessage(window, 0x0401, 0, 0);
  platform::Message message;
  ASSERT_TRUE(platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove));
  EXPECT_EQ(message.message, 0x0400u);
  EXPECT_EQ(message.wParam, 1u);
  platform::DispatchMessage(message);
  ASSERT_TRUE(platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove));
  EXPECT_EQ(message.message, 0x0401u);
  EXPECT_FALSE(platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove));
  // The second message was taken from the queue but not dispatched, so the procedure never saw it.
  EXPECT_EQ(seen, std::vector<uint32_t>{0x0400});
}

TEST_F(WindowSystem, EmptyPeeksAdvanceTheClockOneMillisecondEach) {
  const uint32_t start = platform::headless::Now();
  platform::Message message;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(platform::PeekMessage(message, nullptr, 0, 0, 1));
  EXPECT_EQ(platform::headless::Now(), start + 5);
  platform::PostWindowMessage(window, 0x0400, 0, 0);
  EXPECT_TRUE(platform::PeekMessage(message, nullptr, 0, 0, 1));
  // A peek that finds a message leaves the clock where it was.
  EXPECT_EQ(platform::headless::Now(), start + 5);
}

TEST_F(WindowSystem, CloseRequestDestroysTheWindowAndQuitCarriesItsCode) {
  platform::headless::RequestClose();
  platform::Message message;
  ASSERT_TRUE(platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove));
  platform::DispatchMessage(message);
  // One dispatch yields both entries, the destroy message arriving while the close message is
  // still being handled. Quit is not among them: it waits in the queue and is read by the next
  // peek, with the exit code in wParam.
  EXPECT_EQ(seen, (std::vector<uint32_t>{platform::kMessageClose, platform::kMessageDestroy}));
  EXPECT_FALSE(platform::IsWindow(window));
  EXPECT_FALSE(platform::headless::WindowIsOpen());
  ASSERT_TRUE(platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove));
  EXPECT_EQ(message.message, platform::kMessageQuit);
  EXPECT_EQ(message.wParam, 7u);
  // The handle is stale by now, and destroying it a second time fails.
  EXPECT_FALSE(platform::DestroyWindow(window));
}

TEST_F(WindowSystem, DestroyingSendsDestroyBeforeReturning) {
  EXPECT_TRUE(platform::DestroyWindow(window));
  // No peek or dispatch comes in between, so the message cannot have gone through the queue.
  EXPECT_EQ(seen, std::vector<uint32_t>{platform::kMessageDestroy});
}

TEST_F(WindowSystem, ScriptedActionsRunWhenTheirTickComes) {
  const uint32_t start = platform::headless::Now();
  uint32_t ranAt = 0;
  // The action notes the time at which it runs. Ten empty peeks carry the clock to start + 10,
  // well past its tick, so running late would show as a larger value and not running at all as 0.
  platform::headless::AtTick(start + 3, [&] { ranAt = platform::headless::Now(); });
  platform::Message message;
  for (int i = 0; i < 10; ++i) platform::PeekMessage(message, nullptr, 0, 0, 1);
  EXPECT_EQ(ranAt, start + 3);
}

TEST(StockObjects, OnlyTheKnownIdsExist) {
  EXPECT_NE(platform::LoadStockIcon(platform::kStockIconWinLogo), nullptr);
  EXPECT_EQ(platform::LoadStockIcon(1), nullptr);
  EXPECT_NE(platform::GetStockObject(platform::kStockBlackBrush), nullptr);
  EXPECT_EQ(platform::GetStockObject(0), nullptr);
}

}  // namespace
