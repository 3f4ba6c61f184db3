/*
 * Checks a named event across threads and processes: a pulse ends the waits already under way and
 * leaves the event reset, while a set lasts until a reset. The test process drives the event; a
 * child opens the same name, makes one wait and hands the result back as its exit code. Where a
 * sleeping waiter is to be released, the test first waits until it sleeps in the futex, so that
 * the release meets a wait that has begun.
 */
#include "platform/sync/named_event.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sync/sync_testing.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::sync {
namespace {

using std::chrono::milliseconds;
using testing_support::ChildProcess;

constexpr char kEventName[] = "ChannelEvent_{0A1B}";

std::unique_ptr<NamedEvent> MustCreate(const std::string& name) {
  Result<std::unique_ptr<NamedEvent>> event = NamedEvent::Create(name);
  if (!event.ok()) ADD_FAILURE() << "cannot create " << name << ": " << event.code();
  return event.ok() ? std::move(*event) : nullptr;
}

// argv: name, time-out in milliseconds. Exits with the EventWait of one wait.
OSTRIN_TEST_CHILD(WaitForEvent) {
  auto event = NamedEvent::Create(argv[1]);
  // EventWait runs from 0 to 2, so 10 cannot be mistaken for the result of a wait.
  if (!event.ok()) return 10;
  return static_cast<int>((*event)->Wait(milliseconds(std::stoi(argv[2]))));
}

int WaitInChild(const std::string& timeout_ms) {
  return ChildProcess::Start("WaitForEvent", {kEventName, timeout_ms}).Wait();
}

TEST(NamedEventTest, PulseReleasesTheWaitersOfEveryProcessAndNoLaterOne) {
  testing_support::Sandbox sandbox;
  auto event = MustCreate(kEventName);
  ASSERT_TRUE(event);
  std::vector<ChildProcess> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.push_back(ChildProcess::Start("WaitForEvent", {kEventName, "20000"}));
  }
  // A child that reached its wait after the pulse would read the advanced generation, find the
  // flag 0 and sleep out its 20 seconds. The pid is passed twice because a main thread's id equals
  // its process id.
  for (const ChildProcess& waiter : waiters) {
    ASSERT_TRUE(testing::WaitUntilAsleepInFutex(waiter.pid(), waiter.pid()));
  }

  event->Pulse();

  for (ChildProcess& waiter : waiters) {
    EXPECT_EQ(waiter.Wait(), static_cast<int>(EventWait::kSignalled));
  }
  EXPECT_EQ(event->Wait(milliseconds(0)), EventWait::kTimedOut);
  EXPECT_EQ(WaitInChild("200"), static_cast<int>(EventWait::kTimedOut));
}

TEST(NamedEventTest, SetStaysSignalledForEveryProcessUntilReset) {
  testing_support::Sandbox sandbox;
  auto event = MustCreate(kEventName);
  ASSERT_TRUE(event);
  std::atomic<pid_t> waiter{0};
  EventWait waited = EventWait::kFailed;
  std::thread thread([&] {
    waiter = ::gettid();
    waited = event->Wait(milliseconds(20000));
  });
  while (waiter == 0) std::this_thread::yield();
  ASSERT_TRUE(testing::WaitUntilAsleepInFutex(::getpid(), waiter));

  event->Set();
  thread.join();
  EXPECT_EQ(waited, EventWait::kSignalled);
  EXPECT_EQ(event->Wait(milliseconds(0)), EventWait::kSignalled);
  // Returns at once even without a limit, since Wait checks the flag before it sleeps.
  EXPECT_EQ(event->Wait(kWaitForever), EventWait::kSignalled);
  EXPECT_EQ(WaitInChild("0"), static_cast<int>(EventWait::kSignalled));

  event->Reset();
  EXPECT_EQ(event->Wait(milliseconds(0)), EventWait::kTimedOut);
  EXPECT_EQ(WaitInChild("0"), static_cast<int>(EventWait::kTimedOut));

  event->Set();
  event->Pulse();  // a pulse leaves even a signalled event reset
  EXPECT_EQ(event->Wait(milliseconds(0)), EventWait::kTimedOut);
}

}  // namespace
}  // namespace platform::sync
