/*
 * Checks timers against a hand-moved clock, then once against the system clock. The fixture swaps
 * the process's clock, each test advances it, and running the message loop gives the timer service
 * the chance to notice. Absence of a tick is checked after Settle, while an expected tick is
 * awaited with a time limit.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "platform/time/clock.h"
#include "platform/ui/test_support.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;
using test::RecordingHandler;
using test::ScopedWindow;

class ManualClockTimerTest : public ::testing::Test {
 protected:
  // The former clock is kept and put back, since later tests such as SystemClockTimerTest need
  // real time.
  void SetUp() override { previous_ = time::InstallClock(clock_); }
  void TearDown() override { time::InstallClock(previous_); }

  // Lets the timer service look at the clock a few times.
  void Settle() {
    // The condition is never true, so the loop runs for the full 40 ms, which spans several of the
    // service's 5 ms polls.
    RunMessageLoopUntil([] { return false; }, 40ms);
  }
  std::vector<WParam> Ticks(const RecordingHandler& handler) {
    std::vector<WParam> ids;
    for (const Message& m : handler.Of(msg::kTimer)) ids.push_back(m.wparam);
    return ids;
  }

  std::shared_ptr<time::ManualClock> clock_ = std::make_shared<time::ManualClock>();
  std::shared_ptr<time::Clock> previous_;
};

TEST_F(ManualClockTimerTest, TimersFireOnlyWhenTheClockPassesTheirDueTime) {
  RecordingHandler handler;
  ScopedWindow window(test::MakeFrame(&handler));
  Window* w = FindWindow(window.handle());
  w->SetTimer(0x8001, 30s);
  w->SetTimer(0x800B, 60s);
  Settle();
  EXPECT_TRUE(Ticks(handler).empty());  // real time passing does not count

  clock_->Advance(29s);
  Settle();
  EXPECT_TRUE(Ticks(handler).empty());
  clock_->Advance(1s);
  ASSERT_TRUE(RunMessageLoopUntil([&] { return Ticks(handler).size() == 1; }, 2s));
  EXPECT_EQ(Ticks(handler), (std::vector<WParam>{0x8001}));

  // The clock now stands at 60 s. The first timer was re-armed at 30 s and is due again, and the
  // second is due for the first time, which makes three ticks.
  clock_->Advance(30s);
  ASSERT_TRUE(RunMessageLoopUntil([&] { return Ticks(handler).size() == 3; }, 2s));
  std::vector<WParam> ticks = Ticks(handler);
  // Both ticks fall due in the same pass, so their order is left out of the check; only the first
  // tick's place is fixed.
  std::sort(ticks.begin() + 1, ticks.end());
  EXPECT_EQ(ticks, (std::vector<WParam>{0x8001, 0x8001, 0x800B}));
}

TEST_F(ManualClockTimerTest, KilledAndRestartedTimers) {
  RecordingHandler handler;
  ScopedWindow window(test::MakeFrame(&handler));
  Window* w = FindWindow(window.handle());
  w->SetTimer(1, 10s);
  w->SetTimer(2, 10s);
  EXPECT_TRUE(w->KillTimer(2));
  EXPECT_FALSE(w->KillTimer(2));
  clock_->Advance(6s);
  // At 6 s the due time moves from 10 s to 16 s. The check at 12 s would see a tick if the old due
  // time still held, and 4 s more reaches 16 s.
  w->SetTimer(1, 10s);  // restarting counts the period again from now
  clock_->Advance(6s);
  Settle();
  EXPECT_TRUE(Ticks(handler).empty());
  clock_->Advance(4s);
  ASSERT_TRUE(RunMessageLoopUntil([&] { return !Ticks(handler).empty(); }, 2s));
  Settle();
  EXPECT_EQ(Ticks(handler), (std::vector<WParam>{1}));
}

TEST_F(ManualClockTimerTest, ALongJumpFiresOnceAndTimersDieWithTheirWindow) {
  RecordingHandler handler;
  // No ScopedWindow here, because the test destroys the window itself.
  Window* w = test::MakeFrame(&handler);
  w->SetTimer(7, 1s);
  clock_->Advance(10min);
  ASSERT_TRUE(RunMessageLoopUntil([&] { return !Ticks(handler).empty(); }, 2s));
  Settle();
  // The jump covers 600 periods of 1 s but yields one tick.
  EXPECT_EQ(Ticks(handler).size(), 1u);
  DestroyWindow(w->handle());
  clock_->Advance(10min);
  Settle();
  EXPECT_EQ(Ticks(handler).size(), 1u);
}

TEST(SystemClockTimerTest, FiresInRealTime) {
  RecordingHandler handler;
  ScopedWindow window(test::MakeFrame(&handler));
  FindWindow(window.handle())->SetTimer(3, 20ms);
  // Two ticks show that the timer re-arms itself. The 5 s is only an upper limit, so a slow
  // machine does not fail the test.
  EXPECT_TRUE(RunMessageLoopUntil([&] { return handler.Of(msg::kTimer).size() >= 2; }, 5s));
}

}  // namespace
}  // namespace platform::ui
