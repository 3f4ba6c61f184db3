#include "platform/browser/webengine/testing/engine_application.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform::browser::webengine::testing {

std::unique_ptr<QApplication> StartEngineApplication(const std::string& program) {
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

}  // namespace platform::browser::webengine::testing
