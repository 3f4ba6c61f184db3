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
#include "platform/browser/webengine/colour_scheme.h"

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

constexpr const char* kUsage = "usage: ostrin-browser [--automation-socket PATH] [ADDRESS]\n";

int Usage() {
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}

// --help and --version answer before the window system starts, so they work without a display.
bool AnswerInfoSwitch(int argc, char** argv, int& exit_code) {
  if (argc != 2) return false;
  const std::string arg = argv[1];
  if (arg == "--help") {
    std::printf("%s", kUsage);
    std::printf(
        "A web browser that loads the toolbar bands registered on this machine.\n"
        "Opens one window on ADDRESS, or on the start page of the browser settings.\n"
        "  --automation-socket PATH  accept test commands on the local socket PATH\n"
        "  --help, --version         show this text or the version\n");
  } else if (arg == "--version") {
    std::printf("ostrin-browser %s\n", OSTRIN_VERSION);
  } else {
    return false;
  }
  exit_code = 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (int exit_code = 0; AnswerInfoSwitch(argc, argv, exit_code)) return exit_code;
  SetEngineSwitches();
  QApplication application(argc, argv);
  QApplication::setApplicationName("ostrin-browser");
  // The desktop's palette is known now, and the engine starts with the first profile below.
  platform::browser::webengine::FollowPaletteColourScheme();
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
      std::fprintf(stderr, "ostrin-browser: cannot listen on %s: %s\n", socket_path.c_str(),
                   automation->ListenError().toLocal8Bit().constData());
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
