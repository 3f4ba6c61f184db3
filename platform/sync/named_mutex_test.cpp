/*
 * Exercises a named mutex between threads, handles and processes: exclusion, recursion,
 * abandonment and the two namespaces. Children act as the other process: one holds the mutex and
 * talks to the test through files in the sandbox folder, "held" once it owns the mutex and
 * "release" when it should let go, and another reports a single zero wait through its exit code.
 * Since ownership belongs to a thread, a second owner inside this process has to be a second
 * thread.
 */
#include "platform/sync/named_mutex.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sync/futex.h"
#include "platform/sync/sync_testing.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::sync {
namespace {

using std::chrono::milliseconds;
using testing_support::ChildProcess;

// A gtest ASSERT cannot be used in a function that returns a value, so a failure is recorded here
// and null returned; the caller's ASSERT_TRUE then ends the test before the pointer is used.
std::unique_ptr<NamedMutex> MustCreate(const std::string& name) {
  Result<std::unique_ptr<NamedMutex>> mutex = NamedMutex::Create(name);
  if (!mutex.ok()) ADD_FAILURE() << "cannot create " << name << ": " << mutex.code();
  return mutex.ok() ? std::move(*mutex) : nullptr;
}

// SIGKILL is sent without waiting for the process to end, so this polls every 2 ms and gives up
// after 20 seconds. The pid serves as a thread id because a process's main thread has the same
// number.
bool BecomesZombie(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ThreadHasEnded(static_cast<std::uint32_t>(pid))) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

// The async policy forces a new thread. A deferred call would run inside get() on the calling
// thread, which may own the mutex, and its wait would then succeed as a recursive one.
template <typename Function>
auto OnOtherThread(Function function) {
  return std::async(std::launch::async, function).get();
}

// argv: name, folder. Holds the mutex until <folder>/release appears, or, without it, until
// killed.
OSTRIN_TEST_CHILD(HoldMutex) {
  auto mutex = NamedMutex::Create(argv[1]);
  // Insists on kAcquired, so a mutex that was left abandoned also ends the child with 2. The codes
  // 2, 3 and 4 tell the failing step apart.
  if (!mutex.ok() || (*mutex)->Wait(kWaitForever) != MutexWait::kAcquired) return 2;
  const std::string folder = argv[2];
  // Created after the wait has succeeded, so a test that sees the file knows the mutex is owned.
  testing::Touch(folder + "/held");
  if (!testing::WaitForFile(folder + "/release")) return 3;
  return (*mutex)->Release().ok() ? 0 : 4;
}

// argv: runtime folder, name. Answers how a zero wait on the mutex ends.
OSTRIN_TEST_CHILD(ProbeMutex) {
  ::setenv("XDG_RUNTIME_DIR", argv[1], 1);
  auto mutex = NamedMutex::Create(argv[2]);
  // Outside the MutexWait values 0 to 3, so a failed open does not look like a wait result.
  if (!mutex.ok()) return 10;
  return static_cast<int>((*mutex)->Wait(milliseconds(0)));
}

TEST(NamedMutexTest, AnotherProcessHoldsItUntilItReleases) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate("{0A1B}_Options");
  ASSERT_TRUE(mutex);
  ChildProcess child = ChildProcess::Start("HoldMutex", {"{0A1B}_Options", sandbox.root()});
  ASSERT_TRUE(testing::WaitForFile(sandbox.Path("held")));

  EXPECT_EQ(mutex->Wait(milliseconds(0)), MutexWait::kTimedOut);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mutex->Wait(milliseconds(150)), MutexWait::kTimedOut);
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(150));
  // The timed-out waits gave this thread nothing to release: the owner word still names the
  // child's thread.
  EXPECT_EQ(mutex->Release().code(), kErrorNotOwner);

  testing::Touch(sandbox.Path("release"));
  // The child's release brings the depth to 0 before it frees the owner word, so the next owner
  // reads 0 and reports kAcquired rather than kAbandoned.
  EXPECT_EQ(mutex->Wait(milliseconds(20000)), MutexWait::kAcquired);
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_TRUE(mutex->Release().ok());
}

// The ways an owner can go without releasing. With a waiter asleep, the kernel hands the lock on;
// otherwise the next wait finds a word naming an ended thread and has to take it over.
enum class OwnerEnd { kProcessKilledWhileWaited, kProcessKilledBeforeWait, kThreadEnded };

class AbandonedMutexTest : public ::testing::TestWithParam<OwnerEnd> {};

// Whatever way the owner goes, the next wait owns the mutex and says so once; after a release
// the mutex is an ordinary free mutex again.
TEST_P(AbandonedMutexTest, NextWaitOwnsItAndReportsAbandoned) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate("App_/data/list.xml");
  ASSERT_TRUE(mutex);
  MutexWait result = MutexWait::kFailed;
  bool released = false;
  // Wait and Release sit in one lambda because the thread that waited must also release. The
  // results are checked later, on the test's own thread.
  const auto wait_and_release = [&] {
    result = mutex->Wait(milliseconds(20000));
    released = mutex->Release().ok();
  };

  if (GetParam() == OwnerEnd::kThreadEnded) {
    // The thread ends with its id in the owner word and a depth of 1. The next owner's exchange(1)
    // returns that 1, which is what makes Wait report kAbandoned.
    std::thread([&] { ASSERT_EQ(mutex->Wait(kWaitForever), MutexWait::kAcquired); }).join();
    wait_and_release();
  } else {
    ChildProcess child = ChildProcess::Start("HoldMutex", {"App_/data/list.xml", sandbox.root()});
    ASSERT_TRUE(testing::WaitForFile(sandbox.Path("held")));
    if (GetParam() == OwnerEnd::kProcessKilledWhileWaited) {
      std::atomic<pid_t> waiter{0};
      std::thread thread([&] {
        waiter = ::gettid();
        wait_and_release();
      });
      while (waiter == 0) std::this_thread::yield();
      // EXPECT rather than ASSERT: returning here would destroy a thread that is still joinable,
      // which terminates the program.
      EXPECT_TRUE(testing::WaitUntilAsleepInFutex(::getpid(), waiter));
      child.Kill(SIGKILL);
      thread.join();
    } else {
      child.Kill(SIGKILL);  // left unreaped: a dead owner that still has a process entry
      ASSERT_TRUE(BecomesZombie(child.pid()));
      wait_and_release();
    }
  }

  EXPECT_EQ(result, MutexWait::kAbandoned);
  EXPECT_TRUE(released);
  // The abandoned wait set the depth to 1 whatever the dead owner had left, and the release took
  // it to 0, so this wait reads 0 and the abandonment is not reported twice.
  EXPECT_EQ(mutex->Wait(milliseconds(0)), MutexWait::kAcquired);
  EXPECT_TRUE(mutex->Release().ok());
}

INSTANTIATE_TEST_SUITE_P(OwnerEnds, AbandonedMutexTest,
                         ::testing::Values(OwnerEnd::kProcessKilledWhileWaited,
                                           OwnerEnd::kProcessKilledBeforeWait,
                                           OwnerEnd::kThreadEnded),
                         [](const auto& test_info) {
                           switch (test_info.param) {
                             case OwnerEnd::kProcessKilledWhileWaited:
                               return "ProcessKilledWhileWaited";
                             case OwnerEnd::kProcessKilledBeforeWait:
                               return "ProcessKilledBeforeWait";
                             case OwnerEnd::kThreadEnded:
                               return "ThreadEnded";
                           }
                           return "Unknown";
                         });

// Many waiters find the owner gone at once; each may try to take the mutex over, and none may
// take it from another that already did.
TEST(NamedMutexTest, WaitersRacingForADeadOwnersMutexOwnItOneAtATime) {
  testing_support::Sandbox sandbox;
  auto mutex = MustCreate("App_/data/queue.xml");
  ASSERT_TRUE(mutex);
  constexpr int kRounds = 200;
  constexpr int kWaiters = 12;
  for (int round = 0; round < kRounds; ++round) {
    // Each round begins with an owner that ended at depth 1, so there is one abandonment to
    // report.
    std::thread([&] { ASSERT_EQ(mutex->Wait(kWaitForever), MutexWait::kAcquired); }).join();
    std::atomic<int> inside{0}, most_inside{0}, abandoned{0}, ready{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
      waiters.emplace_back([&] {
        // A starting gate: no waiter goes on until all 12 have counted themselves in, so that
        // their attempts to take the mutex over overlap.
        ready.fetch_add(1);
        while (ready.load() < kWaiters) std::this_thread::yield();
        const MutexWait result = mutex->Wait(milliseconds(20000));
        if (result == MutexWait::kAbandoned) abandoned.fetch_add(1);
        if (result != MutexWait::kAcquired && result != MutexWait::kAbandoned) return;
        const int now_inside = inside.fetch_add(1) + 1;
        most_inside.store(std::max(most_inside.load(), now_inside));
        // Keeps the owner inside for a while, giving a wrongly admitted second owner time to raise
        // the count to 2.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Must come before Release; otherwise the next owner could enter while this one is still
        // counted and make a correct hand-over look like two owners.
        inside.fetch_sub(1);
        EXPECT_TRUE(mutex->Release().ok());
      });
    }
    for (std::thread& waiter : waiters) waiter.join();
    ASSERT_EQ(most_inside.load(), 1) << "round " << round;
    // The first owner finds the depth 1 left by the dead thread. Its release takes the depth to 0,
    // so the other 11 waits report kAcquired.
    ASSERT_EQ(abandoned.load(), 1) << "round " << round;
  }
}

TEST(NamedMutexTest, RecursiveForTheOwnerThreadAcrossHandlesAndExclusiveForOthers) {
  testing_support::Sandbox sandbox;
  auto first = MustCreate("Channel_{0A1B}");
  auto second = MustCreate("Channel_{0A1B}");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->created_new());
  EXPECT_FALSE(second->created_new());

  ASSERT_EQ(first->Wait(kWaitForever), MutexWait::kAcquired);
  ASSERT_EQ(first->Wait(milliseconds(0)), MutexWait::kAcquired);
  // The third level, taken through the other handle. Both handles share one owner word and depth,
  // so this returns at once; if ownership went by handle, it would block for good.
  ASSERT_EQ(second->Wait(kWaitForever), MutexWait::kAcquired);
  const auto other_thread_wait = [&] { return second->Wait(milliseconds(0)); };
  EXPECT_EQ(OnOtherThread(other_thread_wait), MutexWait::kTimedOut);
  EXPECT_EQ(OnOtherThread([&] { return first->Release(); }).code(), kErrorNotOwner);

  // The depth goes from 3 to 2 to 1 here, whichever handle releases, so the other thread still
  // times out. The third release frees the mutex and a fourth is refused.
  EXPECT_TRUE(second->Release().ok());
  EXPECT_TRUE(first->Release().ok());
  EXPECT_EQ(OnOtherThread(other_thread_wait), MutexWait::kTimedOut) << "one level still held";
  EXPECT_TRUE(first->Release().ok());
  EXPECT_EQ(first->Release().code(), kErrorNotOwner);

  // `taken` holds back the main thread's wait until the other thread owns the mutex, and `done`
  // keeps it owned until that wait has timed out.
  std::promise<void> taken, done;
  std::thread other([&] {
    EXPECT_EQ(second->Wait(milliseconds(0)), MutexWait::kAcquired);
    taken.set_value();
    done.get_future().wait();
    EXPECT_TRUE(second->Release().ok());
  });
  taken.get_future().wait();
  EXPECT_EQ(first->Wait(milliseconds(20)), MutexWait::kTimedOut);
  done.set_value();
  other.join();
  EXPECT_EQ(first->Wait(milliseconds(0)), MutexWait::kAcquired);
  EXPECT_TRUE(first->Release().ok());
}

struct NamespaceCase {
  const char* label;
  bool other_runtime_folder;
  const char* name;
  MutexWait expected;
};

class MutexNamespaceTest : public ::testing::TestWithParam<NamespaceCase> {};

// A process of another user session (another runtime folder) shares only "Global\" names.
TEST_P(MutexNamespaceTest, ChildSeesTheMutexOnlyInASharedNamespace) {
  testing_support::Sandbox sandbox;
  // The prefix is removed before the file name is formed, so both names give the same file name
  // and the folder alone keeps the two mutexes apart.
  auto global = MustCreate("Global\\{0A1B}_DllInUse");
  auto local = MustCreate("{0A1B}_DllInUse");
  ASSERT_TRUE(global && local);
  ASSERT_EQ(global->Wait(kWaitForever), MutexWait::kAcquired);
  ASSERT_EQ(local->Wait(kWaitForever), MutexWait::kAcquired);
  const std::string runtime =
      GetParam().other_runtime_folder ? sandbox.Path("other-session") : sandbox.RuntimeDir();
  std::filesystem::create_directories(runtime);
  // A user namespace folder that group or others can write to is refused, and the mode
  // create_directories gives depends on the umask. A refusal would make the child exit with 10.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

  ChildProcess child = ChildProcess::Start("ProbeMutex", {runtime, GetParam().name});
  EXPECT_EQ(child.Wait(), static_cast<int>(GetParam().expected));
  EXPECT_TRUE(global->Release().ok());
  EXPECT_TRUE(local->Release().ok());
}

// The parent holds both mutexes throughout, so kTimedOut means the child reached the same object.
// The local name under another runtime folder resolves to a different file, where the child
// creates a free mutex of its own and gets kAcquired.
INSTANTIATE_TEST_SUITE_P(
    Sessions, MutexNamespaceTest,
    ::testing::Values(
        NamespaceCase{"OtherSessionGlobal", true, "Global\\{0A1B}_DllInUse", MutexWait::kTimedOut},
        NamespaceCase{"OtherSessionLocal", true, "{0A1B}_DllInUse", MutexWait::kAcquired},
        NamespaceCase{"SameSessionLocal", false, "{0A1B}_DllInUse", MutexWait::kTimedOut},
        NamespaceCase{"SameSessionGlobal", false, "Global\\{0A1B}_DllInUse", MutexWait::kTimedOut}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

}  // namespace
}  // namespace platform::sync
