/*
 * Checks the manual clock, the system clock and the swapping of the current clock. Manual readings
 * are compared with ones taken at the start, so the monotonic origin does not matter. The current
 * clock is shared state: the test that installs a fake puts a system clock back before it ends,
 * since LocalTimeNow reads whatever is installed.
 */
#include "platform/time/clock.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "platform/time/local_time.h"
#include "platform/time/time_text.h"

namespace platform::time {
namespace {

using namespace std::chrono_literals;

TEST(ManualClock, MovesOnlyWhenAdvancedAndKeepsMonotonicOnWallJumps) {
  const auto start = std::chrono::system_clock::from_time_t(1'800'000'000);
  ManualClock clock(start);
  const auto mono0 = clock.MonotonicNow();
  EXPECT_EQ(clock.WallNow(), start);
  EXPECT_EQ(clock.MonotonicNow(), mono0);

  clock.Advance(90min);
  EXPECT_EQ(clock.WallNow() - start, 90min);
  EXPECT_EQ(clock.MonotonicNow() - mono0, 90min);

  clock.Advance(-5min);  // ignored: time never runs back
  EXPECT_EQ(clock.MonotonicNow() - mono0, 90min);

  // Only the wall reading follows the jump; spans measured on the monotonic one stay right.
  clock.SetWall(start - 24h);
  EXPECT_EQ(clock.WallNow(), start - 24h);
  EXPECT_EQ(clock.MonotonicNow() - mono0, 90min);
}

TEST(CurrentClock, InstalledClockIsReadByLocalTimeAndCanBeRestored) {
  auto fake = std::make_shared<ManualClock>(std::chrono::system_clock::from_time_t(0));
  std::shared_ptr<Clock> previous = InstallClock(fake);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(&CurrentClock(), fake.get());

  const auto before = LocalTimeNow();
  fake->Advance(std::chrono::hours(24 * 3) + 2s);
  const auto after = LocalTimeNow();
  // Comparing with the earlier reading avoids assuming a time zone. In UTC the fake starts on
  // Thursday, 4, and lands on Sunday: (4 + 3) % 7 = 0.
  EXPECT_EQ((before.day_of_week + 3) % 7, after.day_of_week);
  EXPECT_EQ((before.second + 2) % 60, after.second);

  InstallClock(previous);
  EXPECT_EQ(&CurrentClock(), previous.get());
  // The system clock shows this year, not the fake's 1970.
  EXPECT_GE(LocalTimeNow().year, 2024);

  InstallClock(nullptr);  // nullptr brings a system clock back too
  EXPECT_GE(LocalTimeNow().year, 2024);
}

TEST(SystemClock, ReadsTheRealClocks) {
  SystemClock clock;
  const auto wall = clock.WallNow();
  const auto real = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(real - wall), 5s);
  const auto a = clock.MonotonicNow();
  Sleep(2ms);
  EXPECT_GE(clock.MonotonicNow() - a, 2ms);
}

}  // namespace
}  // namespace platform::time
