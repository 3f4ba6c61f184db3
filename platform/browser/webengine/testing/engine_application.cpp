/*
 * Starts the one QApplication of an engine test process and lets tests wait on its event loop.
 */
#include "platform/browser/webengine/testing/engine_application.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <QEventLoop>
#include <QTimer>

namespace platform::browser::webengine::testing {

std::unique_ptr<QApplication> StartEngineApplication(const std::string& program) {
  // The environment is set before the QApplication is made, because Qt picks its platform then.
  // These flags replace any already set, while a platform already chosen is kept.
  std::string flags = "--disable-gpu";
  if (::geteuid() == 0) flags += " --no-sandbox";
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to its arguments for its whole life.
  static std::string name;
  static std::vector<char*> argv;
  static int argc = 1;
  name = program;
  argv = {name.data(), nullptr};
  return std::make_unique<QApplication>(argc, argv.data());
}

bool SpinUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // done is asked before the clock, so a condition already true returns without running the loop,
  // and one met in the last slice still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

}  // namespace platform::browser::webengine::testing
