/*
 * Checks registry timers from the stored text up to the due decision, on a clock the tests move by
 * hand. Most tests go through the Options key, writing with SetRegistryTimer or with raw texts and
 * asking IsRegistryTimerDue. The last one hands texts and a moment straight to
 * IsRegistryTimerDueAt, so neither registry nor clock takes part. The clock must be installed
 * before a timer is set, since the mark is taken from it.
 */
#include "config/registry_timer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/local_time.h"
#include "testing/sandbox.h"

namespace {

namespace reg = platform::registry;
namespace ptime = platform::time;
using std::chrono::seconds;

// Built from local time, as the stored marks are, so the expected texts hold in whatever time zone
// the test runs. The result is dereferenced unchecked, so pass only times that exist on that day.
ptime::WallTime At(int hour, int minute, int second) {
  return *ptime::FromLocalTime({2026, 3, 14, hour, minute, second});
}

class RegistryTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<ptime::ManualClock>(At(10, 0, 0));
    // The installed clock serves the whole process. The previous one is kept and put back in
    // TearDown, or later tests would run on the stopped clock.
    previous_ = ptime::InstallClock(clock_);
  }
  void TearDown() override { ptime::InstallClock(previous_); }

  static void Write(const std::string& name, const std::string& text) {
    auto key = reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"),
                                reg::Access::kSetValue);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->WriteString(name, text).ok());
  }
  // A missing key and a missing value both give nullopt, so comparing with a text fails instead of
  // crashing.
  static std::optional<std::string> Read(const std::string& name) {
    auto key = reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"),
                              reg::Access::kQueryValue);
    if (!key) return std::nullopt;
    auto text = key->ReadString(name);
    return text ? std::optional<std::string>(*text) : std::nullopt;
  }

  testing_support::Sandbox sandbox_;
  std::shared_ptr<ptime::ManualClock> clock_;
  std::shared_ptr<ptime::Clock> previous_;
};

// The span is summed to seconds and split again. 25 h 61 min 61 s is 93721 s: one day leaves 7321
// s, which is 02:02:01. 100000000 days is cut to one second less, hence 23:59:59 on the last day
// that fits, and a negative span becomes zero.
TEST_F(RegistryTimerTest, DurationTextHoldsDaysThenHoursMinutesSeconds) {
  struct Case {
    int days, hours, minutes, seconds;
    const char* text;
  } cases[] = {
      {7, 0, 0, 0, "00000007000000"},         {0, 4, 0, 0, "00000000040000"},
      {1, 0, 0, 0, "00000001000000"},         {0, 0, 1, 0, "00000000000100"},
      {0, 25, 61, 61, "00000001020201"},       // carried over, so every pair stays in range
      {100000000, 0, 0, 0, "99999999235959"},  // held to what eight digits of days read back as
      {-1, 0, 0, 0, "00000000000000"},
  };
  for (const Case& c : cases) {
    SetRegistryTimer("Probe", c.days, c.hours, c.minutes, c.seconds);
    EXPECT_EQ(Read("Probe_duration"), c.text) << c.text;
    EXPECT_EQ(Read("Probe_set"), "2026-03-14 10:00:00");
  }
}

// Set at 10:00:00 for 60 s, the timer is due once mark plus span is less than now in whole
// seconds. 10:01:00.6 is cut to 10:01:00, which equals the sum, so it is still running.
TEST_F(RegistryTimerTest, DueOnlyOnceTheSpanHasPassedToTheSecond) {
  EXPECT_TRUE(IsRegistryTimerDue("Probe")) << "never set";
  SetRegistryTimer("Probe", 0, 0, 1, 0);
  struct Case {
    ptime::WallTime now;
    bool due;
  } cases[] = {
      {At(10, 0, 0), false}, {At(10, 0, 59), false},
      {At(10, 1, 0), false}, {At(10, 1, 0) + std::chrono::milliseconds(600), false},
      {At(10, 1, 1), true},  {At(11, 0, 0), true},
      {At(9, 59, 59), true},  // the clock went back: set in the future
  };
  for (const Case& c : cases) {
    // The timer is set once before the loop; only the clock moves.
    clock_->SetWall(c.now);
    EXPECT_EQ(IsRegistryTimerDue("Probe"), c.due)
        << std::chrono::duration_cast<seconds>(c.now - At(10, 0, 0)).count() << " s after";
  }
}

TEST_F(RegistryTimerTest, DamagedOrHalfWrittenTimersAreDue) {
  struct Case {
    std::optional<std::string> set, duration;
  } cases[] = {
      {"2026-03-14 10:00:00", "00000007000000"},  // the control: running
      {"14/03/2026 10:00", "00000007000000"},    {"2026-02-30 10:00:00", "00000007000000"},
      {"2026-03-14 10:00:00", "seven days"},     {"2026-03-14 10:00:00", "0000000700"},
      {std::nullopt, "00000007000000"},          {"2026-03-14 10:00:00", std::nullopt},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Each case has its own timer name, so a value left out is really absent and not a leftover of
    // the case before.
    const std::string name = "Probe" + std::to_string(index);
    if (c.set) Write(name + "_set", *c.set);
    if (c.duration) Write(name + "_duration", *c.duration);
    // Only case 0 is running. "0000000700" is due because it fills two of the four fields, days
    // and hours.
    EXPECT_EQ(IsRegistryTimerDue(name), index != 0) << index;
    ++index;
  }
}

// Every value any program can store reads without overflow: the largest eight-digit span on the
// last readable mark, marks the clock cannot hold, negative and over-long fields.
TEST_F(RegistryTimerTest, HostileTextsReadWithinBounds) {
  // Noon on the last day of the last year a mark may carry, so adding the largest span tests the
  // sum at its upper end.
  const auto last_day = *ptime::FromLocalTime({2200, 12, 31, 12, 0, 0});
  struct Case {
    const char* set;
    const char* duration;
    ptime::WallTime now;
    bool due;
  } cases[] = {
      {"2026-03-14 10:00:00", "99999999 0 0 0", At(10, 0, 0), false},
      {"2026-03-14 10:00:00", "99999999999999", At(10, 0, 0), false},
      {"2026-03-14 10:00:00", "-9999999-9-9-9", At(10, 0, 0), true},
      {"2026-03-14 10:00:00", "999999999999", At(10, 0, 0), true},  // the last pair is missing
      {"2026-03-14 10:00:00", "+2147483647000000", At(10, 0, 0), false},
      {"2200-12-31 12:00:00", "99999999235959", last_day, false},
      {"2201-01-01 00:00:00", "99999999 0 0 0", last_day, true},
      {"9999-12-31 23:59:59", "00000001000000", At(10, 0, 0), true},
      {"1969-12-31 23:59:59", "99999999 0 0 0", At(10, 0, 0), true},
      {"0001-01-01 00:00:00", "99999999 0 0 0", At(10, 0, 0), true},
  };
  // Field widths decide these results. "+2147483647000000" gives its sign and seven digits to the
  // days, then 64 hours and 70 minutes, so it is still running. "-9999999-9-9-9" gives four
  // negative fields, which put the end before the mark, so it is due.
  for (const Case& c : cases) {
    EXPECT_EQ(IsRegistryTimerDueAt(c.set, c.duration, c.now), c.due)
        << c.set << " + " << c.duration;
  }
}

}  // namespace
