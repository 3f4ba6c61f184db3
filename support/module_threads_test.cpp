/*
 * Runs real threads through ModuleThreads: one that is still sleeping when the set is destroyed,
 * one left to finish its sleep, and a series that ends at once. Time limits come from the steady
 * clock and are far from the expected durations, so the results do not hang on exact scheduling.
 */
#include "support/module_threads.h"

#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ModuleThreadsTest, GoingAwayStopsASleepingThreadAndJoinsIt) {
  // Starts as the opposite of the expected result, so the check passes only if the thread itself
  // stored false.
  std::atomic<bool> slept_through{true};
  std::atomic<bool> returned{false};
  const auto start = std::chrono::steady_clock::now();
  {
    // The flags the thread captures by reference are declared outside this scope, so they outlive
    // the join at its end.
    ModuleThreads threads;
    threads.Start([&](std::stop_token stop) {
      slept_through = SleepUnlessStopped(stop, 60s);
      returned = true;
    });
  }
  EXPECT_TRUE(returned) << "the thread is joined before the set is gone";
  EXPECT_FALSE(slept_through);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(ModuleThreadsTest, AThreadLeftAloneRunsItsWholeDelay) {
  ModuleThreads threads;
  std::atomic<bool> slept_through{false};
  std::atomic<bool> returned{false};
  threads.Start([&](std::stop_token stop) {
    slept_through = SleepUnlessStopped(stop, 20ms);
    returned = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Polls rather than destroying the set, which would request the stop and cut the delay short.
  while (!returned && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(returned);
  // The thread stores this before `returned`, so the value is final once `returned` reads true.
  EXPECT_TRUE(slept_through);
}

TEST(ModuleThreadsTest, EndedThreadsAreJoinedAsNewOnesStart) {
  ModuleThreads threads;
  threads.Start([](std::stop_token) {});
  // Each start joins the threads that have ended, so once the earlier ones have had time to
  // end, a start leaves only itself.
  bool only_the_newest = false;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!only_the_newest && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    threads.Start([](std::stop_token) {});
    only_the_newest = threads.size() == 1;
  }
  EXPECT_TRUE(only_the_newest) << threads.size() << " threads kept";
}
