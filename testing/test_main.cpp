#include <gtest/gtest.h>

#include "testing/child_process.h"

int main(int argc, char** argv) {
  if (const int child_exit = testing_support::RunChildIfRequested(argc, argv); child_exit >= 0) {
    return child_exit;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
