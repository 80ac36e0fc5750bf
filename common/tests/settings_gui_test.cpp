// Window placement kept in the Options key, and the debug trace into an
// outside monitor window.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/debug_monitor.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

// A missing value and an empty one both come back as an empty string, since ReadUserString answers
// 0 for each.
std::string ReadOption(const char* name) {
  char text[128];
  return ReadUserString(TSL_OPTIONS_KEY, name, text, sizeof text) ? text : std::string();
}

RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// registry_ is a member, so it is in place before SetUp makes the window and goes only after
// TearDown has destroyed it.
class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    // The left edge of -8 is deliberate: the round trip test needs a negative coordinate to save.
    window_ = CreateWindowExA(0, "STATIC", "placement", WS_OVERLAPPEDWINDOW | WS_VISIBLE, -8, 20, 300, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    tsltest::PumpPendingMessages();
    // The screen size is part of a stored placement, so it is read at run time to let the expected
    // texts match whatever screen the tests run on.
    screen_ = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "," + std::to_string(GetSystemMetrics(SM_CYSCREEN));
  }
  void TearDown() override { DestroyWindow(window_); }
  void MoveTo(int x, int y, int width, int height) {
    SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  tsltest::PrivateUserRegistry registry_;
  HWND window_ = nullptr;
  std::string screen_;
};

TEST_F(PlacementTest, NegativeCoordinatesRoundTripAsUnsigned) {
  RECT placed = WindowRect(window_);
  ASSERT_EQ(placed.left, -8);
  EXPECT_EQ(SaveWindowPlacement(window_, "TestWindow", 5), 1);
  // The fields are left, top, width, height, screen width, screen height and the caller's extra
  // number. As unsigned 32 bits, -8 is 4294967296 - 8 = 4294967288.
  EXPECT_EQ(ReadOption("TestWindow"), "4294967288,20,300,200," + screen_ + ",5");

  // All four values differ from the saved ones, so a restore that skips one of them shows.
  MoveTo(100, 120, 50, 60);
  EXPECT_EQ(RestoreWindowPlacement(window_, "TestWindow"), 5);
  RECT restored = WindowRect(window_);
  EXPECT_EQ(restored.left, -8);
  EXPECT_EQ(restored.top, 20);
  EXPECT_EQ(restored.right - restored.left, 300);
  EXPECT_EQ(restored.bottom - restored.top, 200);
}

TEST_F(PlacementTest, UnusableTextsLeaveTheWindowAlone) {
  struct Case {
    std::string text;
  } cases[] = {
      {"10,10,100,100,1,1,3"},               // saved on another screen size
      {"10,10,100,100," + screen_},          // extra missing
      {"10,10,100,,100," + screen_ + ",3"},  // a number missing
      {"10,-10,100,100," + screen_ + ",3"},  // digits only
      {""},
  };
  // No refused text holds these values, so a placement applied even partly before the refusal
  // would move or resize the window.
  MoveTo(30, 40, 120, 130);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(WriteOption(c.text.c_str(), "TestWindow"), 1);
    // The extra number is the answer on success and may be 0, as in the last case below, so a
    // refusal has to be -1.
    EXPECT_EQ(RestoreWindowPlacement(window_, "TestWindow"), -1);
    RECT rect = WindowRect(window_);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 120);
  }
  EXPECT_EQ(RestoreWindowPlacement(window_, "NoSuchWindow"), -1);

  // A complete text on this screen is taken.
  ASSERT_EQ(WriteOption(("11,12,130,140," + screen_ + ",0").c_str(), "TestWindow"), 1);
  EXPECT_EQ(RestoreWindowPlacement(window_, "TestWindow"), 0);
  EXPECT_EQ(WindowRect(window_).left, 11);
}

TEST_F(PlacementTest, MaximisedOrMinimisedWindowsAreNotSaved) {
  ShowWindow(window_, SW_MAXIMIZE);
  tsltest::PumpPendingMessages();
  ASSERT_TRUE(IsZoomed(window_));
  EXPECT_EQ(SaveWindowPlacement(window_, "TestWindow", 1), 0);
  ShowWindow(window_, SW_MINIMIZE);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(SaveWindowPlacement(window_, "TestWindow", 1), 0);
  // The name was never stored in this test, so an empty answer shows that neither refused save
  // wrote anything.
  EXPECT_EQ(ReadOption("TestWindow"), "");
}

using tsltest::DebugMonitor;

TEST(DebugTrace, NothingHappensWithoutAMonitor) {
  EXPECT_EQ(WriteToDebugWindow("lost", TRUE), 0);
  DebugTraceLine("still", "lost", nullptr);  // must not fail
}

TEST(DebugTrace, AppendsToTheMonitor) {
  DebugMonitor monitor;
  EXPECT_EQ(WriteToDebugWindow("start ", FALSE), 1);
  // A null among the texts is skipped and does not end them: "c" still arrives.
  DebugTrace("a", nullptr, "c");
  DebugTraceLine("x", "y", nullptr);
  // The last two arguments are the number base and the least count of digits: 255 in base 16 with
  // 4 digits gives 00FF, and 5 in base 2 gives 101.
  DebugTraceNumber("n=", 255, 16, 4);
  DebugTraceNumber(nullptr, 7, 10, 0);
  DebugTraceNumber(" b=", 5, 2, 0);
  EXPECT_EQ(monitor.text(), "start acxy\r\nn=00FF7 b=101");
}

TEST(DebugTrace, TextsAreCutToTheirLimits) {
  DebugMonitor monitor;
  std::string big(3000, 'x');
  DebugTrace(big.c_str(), big.c_str(), nullptr);
  // The two texts make 6000 characters together, and 4095 of them arrive.
  EXPECT_EQ(monitor.text().size(), 4095u);
}

// A monitor whose thread handles no messages, as in a program that is busy
// or hung: its thread only waits, until released or the end of the scope.
class DeafMonitor {
 public:
  DeafMonitor() : thread_(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}
  ~DeafMonitor() { Release(); }
  DeafMonitor(const DeafMonitor&) = delete;
  DeafMonitor& operator=(const DeafMonitor&) = delete;
  // Whether its window was made.
  bool Ready() const { return thread_ && WaitForSingleObject(ready_.get(), 20000) == WAIT_OBJECT_0; }
  // Its thread ends, and a send still waiting for it with it.
  void Release() {
    // The event is manual-reset and stays set, so a second call, from the destructor after a
    // test's own, returns without harm.
    SetEvent(release_.get());
    if (thread_) WaitForSingleObject(thread_.get(), 20000);
  }

 private:
  static DWORD WINAPI Run(void* parameter) {
    auto* self = static_cast<DeafMonitor*>(parameter);
    // The monitor is made on this thread, so a text sent to it from another thread needs this one
    // to handle messages.
    DebugMonitor monitor;
    SetEvent(self->ready_.get());
    // Not a message wait: what is sent to the monitor stays unanswered.
    WaitForSingleObject(self->release_.get(), 60000);
    return 0;
  }
  tsl::KernelHandle ready_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  tsl::KernelHandle release_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  // Declared last because members are built in this order: the thread uses both events as soon as
  // it starts.
  tsl::KernelHandle thread_;
};

struct TraceRun {
  // Stays -1 until the call returns, which tells a call that never came back from one that
  // answered 0.
  int written = -1;
  static DWORD WINAPI Run(void* parameter) {
    static_cast<TraceRun*>(parameter)->written = WriteToDebugWindow("lost", TRUE);
    return 0;
  }
};

TEST(DebugTrace, AMonitorThatDoesNotAnswerLosesTheTextInsteadOfStoppingTheCaller) {
  DeafMonitor monitor;
  ASSERT_TRUE(monitor.Ready());
  TraceRun trace;
  // The trace runs on its own thread so that a call that blocks fails the test instead of hanging
  // it.
  tsl::KernelHandle thread(CreateThread(nullptr, 0, TraceRun::Run, &trace, 0, nullptr));
  ASSERT_TRUE(thread);
  // Taken before Release, which would also free a blocked call and hide that it had waited.
  const bool returned = WaitForSingleObject(thread.get(), 20000) == WAIT_OBJECT_0;
  monitor.Release();
  EXPECT_TRUE(returned) << "the trace waited for a monitor that does not answer";
  // The thread writes into trace, a local of this test, so it must have ended before the result is
  // read.
  ASSERT_EQ(WaitForSingleObject(thread.get(), 20000), WAIT_OBJECT_0);
  EXPECT_EQ(trace.written, 0) << "a monitor that did not answer did not take the text";
}

}  // namespace
