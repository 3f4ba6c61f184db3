#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

class QApplication;

namespace platform::ui::testing {

// Makes the one QApplication of a test binary before the first test and ends it after the last.
// Registered by linking platform_ui_test_support; tests run under the offscreen platform.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<QApplication> application_;
};

// The folder for screenshots: $OSTRIN_ARTIFACTS_DIR, else "artifacts" in the build folder;
// created if missing.
std::string ArtifactsDir();

}  // namespace platform::ui::testing
