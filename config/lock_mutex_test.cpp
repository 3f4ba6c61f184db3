/*
 * Exercises CLockMutex on a real named mutex that is free, nested, held by another thread or left
 * behind by a killed process, and on a null one. Ownership is per thread, so the tests probe the
 * state through WaitFromOtherThread; a probe on the owning thread would nest and succeed.
 */
#include "config/lock_mutex.h"

#include <signal.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sync/named_mutex.h"
#include "platform/sync/sync_testing.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

using platform::sync::kWaitForever;
using platform::sync::MutexWait;
using platform::sync::NamedMutex;
using std::chrono::milliseconds;

constexpr char kName[] = "ZeltToolbar_CycleFeeds_8F2C11";

// ADD_FAILURE does not end the test, so callers must still assert that the result is not null.
std::unique_ptr<NamedMutex> MustCreate() {
  auto mutex = NamedMutex::Create(kName);
  if (!mutex.ok()) ADD_FAILURE() << "cannot create the mutex: " << mutex.code();
  return mutex.ok() ? std::move(*mutex) : nullptr;
}

// How a zero wait from another thread ends; a thread that gets the mutex gives it back.
MutexWait WaitFromOtherThread(NamedMutex& mutex) {
  return std::async(std::launch::async,
                    [&] {
                      const MutexWait result = mutex.Wait(milliseconds(0));
                      // The probe must not change what it measures: a thread that ended while
                      // owning the mutex would affect the next wait.
                      if (result == MutexWait::kAcquired || result == MutexWait::kAbandoned) {
                        EXPECT_TRUE(mutex.Release().ok());
                      }
                      return result;
                    })
      .get();
}

// argv: name, folder. Takes the mutex, says so, and waits to be killed.
OSTRIN_TEST_CHILD(HoldUntilKilled) {
  auto mutex = NamedMutex::Create(argv[1]);
  if (!mutex.ok() || (*mutex)->Wait(kWaitForever) != MutexWait::kAcquired) return 2;
  platform::sync::testing::Touch(std::string(argv[2]) + "/held");
  // No test creates this file, so the child keeps the mutex until it is killed.
  platform::sync::testing::WaitForFile(std::string(argv[2]) + "/never");
  return 3;
}

TEST(CLockMutexTest, NullHandleOwnsNothing) {
  CLockMutex lock(nullptr, kWaitForever);
  EXPECT_FALSE(lock.owns());
}

TEST(CLockMutexTest, OwnsAFreeMutexForItsScopeAndNestsOnOneThread) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate();
  ASSERT_TRUE(mutex);
  {
    CLockMutex outer(mutex.get(), kWaitForever);
    EXPECT_TRUE(outer.owns());
    {
      CLockMutex inner(mutex.get(), kWaitForever);
      EXPECT_TRUE(inner.owns());
    }
    // The inner lock's end gave back one level only; the mutex is free after the outer one ends
    // too.
    EXPECT_EQ(WaitFromOtherThread(*mutex), MutexWait::kTimedOut) << "the outer lock still holds";
  }
  EXPECT_EQ(WaitFromOtherThread(*mutex), MutexWait::kAcquired);
}

TEST(CLockMutexTest, TimedOutLockOwnsNothingAndLeavesTheHolderAlone) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate();
  ASSERT_TRUE(mutex);
  // `held` tells the test that the other thread has the mutex; `checked` keeps that thread from
  // releasing it until the lock under test is gone.
  std::promise<void> held, checked;
  std::future<bool> holder = std::async(std::launch::async, [&] {
    const bool took = mutex->Wait(kWaitForever) == MutexWait::kAcquired;
    held.set_value();
    checked.get_future().wait();
    return took && mutex->Release().ok();
  });
  held.get_future().wait();
  {
    CLockMutex lock(mutex.get(), milliseconds(30));
    EXPECT_FALSE(lock.owns());
  }
  checked.set_value();
  EXPECT_TRUE(holder.get()) << "the holder must still own the mutex after the lock's end";
}

// A dead owner's mutex is owned like a free one: the block runs holding it, so a third writer
// waits instead of overlapping the block, and the lock's end hands the mutex on.
TEST(CLockMutexTest, AbandonedMutexIsOwnedForTheBlockAndHandedOnAfterwards) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate();
  ASSERT_TRUE(mutex);
  auto child = testing_support::ChildProcess::Start("HoldUntilKilled", {kName, sandbox.root()});
  // Killing the child before this file appears could hit it while it does not yet own the mutex.
  ASSERT_TRUE(platform::sync::testing::WaitForFile(sandbox.Path("held")));
  child.Kill(SIGKILL);
  // Makes sure the owner is gone before the lock is tried.
  child.Wait();
  {
    CLockMutex lock(mutex.get(), kWaitForever);
    EXPECT_TRUE(lock.owns());
    EXPECT_EQ(WaitFromOtherThread(*mutex), MutexWait::kTimedOut) << "the block must hold it";
  }
  // kAcquired rather than kAbandoned: the orderly release has cleared the abandoned state.
  EXPECT_EQ(WaitFromOtherThread(*mutex), MutexWait::kAcquired) << "released at the block's end";
  CLockMutex next(mutex.get(), milliseconds(0));
  EXPECT_TRUE(next.owns());
}

}  // namespace
