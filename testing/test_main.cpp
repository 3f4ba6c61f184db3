#include <stdlib.h>

#include <gtest/gtest.h>

#include "testing/child_process.h"

namespace {

// Every test binary runs with the same environment whether ctest or a developer starts it; child
// processes inherit it. Values already set by the caller win, except the proxy bypass: tests
// only ever talk to servers of their own on the loopback address.
void SetTestEnvironment() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("OSTRIN_SHARED_DIR", OSTRIN_TEST_SHARED_DIR, 0);
  ::setenv("OSTRIN_SOURCE_DIR", OSTRIN_TEST_SOURCE_DIR, 0);
  ::setenv("OSTRIN_ARTIFACTS_DIR", OSTRIN_TEST_ARTIFACTS_DIR, 0);
  ::setenv("no_proxy", "127.0.0.1,localhost,::1", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost,::1", 1);
}

}  // namespace

int main(int argc, char** argv) {
  SetTestEnvironment();
  if (const int child_exit = testing_support::RunChildIfRequested(argc, argv); child_exit >= 0) {
    return child_exit;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
