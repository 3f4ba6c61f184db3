/*
 * Joins a file name onto the artifacts folder, which ArtifactsDir creates if missing.
 */
#include "platform/ui/test_support.h"

#include "platform/ui/testing/qt_application_environment.h"

namespace platform::ui::test {

std::string ArtifactPath(const std::string& name) {
  return platform::ui::testing::ArtifactsDir() + "/" + name;
}

}  // namespace platform::ui::test
