/*
 * Checks that a value is shared between processes and between two handles in one process. The
 * first test stores a number, has a child process compare and replace it, then reads the
 * replacement. The second races two threads, each through its own handle.
 */
#include "platform/sync/shared_value.h"

#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::sync {
namespace {

using testing_support::ChildProcess;

constexpr char kValueName[] = "LastSwitchTime";

// argv: name, expected value, value to store. 0 when the expected value was there.
OSTRIN_TEST_CHILD(SwapSharedValue) {
  // The parent keeps its handle open while this runs, so Create joins the existing value; a fresh
  // one would load 0 and the exit code would be 1.
  auto value = SharedValue::Create(argv[1]);
  if (!value.ok()) return 10;
  const bool seen = (*value)->Load() == std::stoull(argv[2]);
  (*value)->Store(std::stoull(argv[3]));
  return seen ? 0 : 1;
}

TEST(SharedValueTest, AValueWrittenByOneProcessIsReadByAnother) {
  testing_support::Sandbox sandbox;
  auto value = SharedValue::Create(kValueName);
  ASSERT_TRUE(value.ok());
  EXPECT_EQ((*value)->Load(), 0u);
  (*value)->Store(0x40E5B3A000000001ULL);

  EXPECT_EQ(ChildProcess::Start("SwapSharedValue",
                                {kValueName, std::to_string(0x40E5B3A000000001ULL), "77"})
                .Wait(),
            0);
  EXPECT_EQ((*value)->Load(), 77u);
}

// Two handles are two mappings of one value: increments through both must all land.
TEST(SharedValueTest, CompareExchangeIsAtomicAcrossHandles) {
  testing_support::Sandbox sandbox;
  auto first = SharedValue::Create(kValueName);
  auto second = SharedValue::Create(kValueName);
  ASSERT_TRUE(first.ok() && second.ok());
  constexpr int kIncrements = 20000;
  const auto increment = [](SharedValue& value) {
    for (int i = 0; i < kIncrements; ++i) {
      std::uint64_t seen = value.Load();
      // A failed exchange refreshes `seen`: if it held 5 and the other thread has stored 6, the
      // next attempt goes from 6 to 7.
      while (!value.CompareExchange(seen, seen + 1)) {
      }
    }
  };
  std::thread a([&] { increment(**first); });
  std::thread b([&] { increment(**second); });
  a.join();
  b.join();
  EXPECT_EQ((*first)->Load(), 2u * kIncrements);
}

}  // namespace
}  // namespace platform::sync
