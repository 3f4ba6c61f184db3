// ostrin-browser [--automation-socket PATH] [ADDRESS]
//
// Opens one window on ADDRESS, or on the start page of the browser settings when none is given.
// --automation-socket is for the end-to-end tests only (see automation_server.h).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QEvent>

#include "apps/browser/automation_server.h"
#include "apps/browser/browser_application.h"
#include "apps/browser/browser_settings.h"
#include "apps/browser/browser_window.h"

namespace {

// The engine reads its switches from the environment before the first page exists. Its sandbox
// cannot run as root, and only then is it switched off; without a display there is no GPU.
// Pages of one site share one renderer process: a band's small local pages (a ticker in every
// window) would otherwise cost a renderer each; pages of different sites stay apart.
void SetEngineSwitches() {
  std::string flags = "--process-per-site";
  if (const char* existing = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) {
    flags.append(" ").append(existing);
  }
  if (geteuid() == 0) flags += " --no-sandbox";
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::string(platform) == "offscreen") flags += " --disable-gpu";
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

int Usage() {
  std::fprintf(stderr, "usage: ostrin-browser [--automation-socket PATH] [ADDRESS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SetEngineSwitches();
  QApplication application(argc, argv);
  QApplication::setApplicationName("ostrin-browser");
  std::string socket_path;
  std::string address;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--automation-socket" && i + 1 < argc) {
      socket_path = argv[++i];
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Usage();
    } else if (address.empty()) {
      address = arg;
    } else {
      return Usage();
    }
  }
  ostrin_browser::BrowserApplication browser;
  std::unique_ptr<ostrin_browser::AutomationServer> automation;
  if (!socket_path.empty()) {
    automation = std::make_unique<ostrin_browser::AutomationServer>(browser, nullptr);
    if (!automation->Listen(QString::fromStdString(socket_path))) {
      std::fprintf(stderr, "ostrin-browser: cannot listen on %s\n", socket_path.c_str());
      return 1;
    }
  }
  if (address.empty()) address = ostrin_browser::StartPage();
  ostrin_browser::BrowserWindow* window = browser.OpenWindow();
  if (address.empty()) {
    window->Navigate("about:blank");
  } else {
    window->Go(QString::fromStdString(address));
  }
  const int result = QApplication::exec();
  automation.reset();
  // The last windows' objects are freed from the event loop; give it the turns that the end of
  // exec() did not.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return result;
}
