#include "platform/ui/testing/qt_application_environment.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QEvent>

namespace platform::ui::testing {
namespace {

int argc = 1;
char name[] = "platform_test";
char* argv[] = {name, nullptr};

// Registered at load time so that a test binary needs no main of its own.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

void QtApplicationEnvironment::SetUp() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  application_ = std::make_unique<QApplication>(argc, argv);
}

void QtApplicationEnvironment::TearDown() {
  // Destroyed windows are freed from the event loop; run what is still queued so that nothing
  // the tests made is left behind when the application goes.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  application_.reset();
}

std::string ArtifactsDir() {
  const char* set = std::getenv("OSTRIN_ARTIFACTS_DIR");
  const std::filesystem::path dir =
      set != nullptr && *set != '\0' ? set : OSTRIN_DEFAULT_ARTIFACTS_DIR;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir.string();
}

}  // namespace platform::ui::testing
