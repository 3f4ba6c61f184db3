// ostrin-writer [--automation-socket PATH] [FILE]
//
// A small word processor: one window on the text of FILE (or an empty one), with the add-ins
// registered for the current user connected while it runs. --automation-socket is for the
// end-to-end tests and the demo only (see writer_automation.h).
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>

#include "apps/writer/writer_automation.h"
#include "apps/writer/writer_window.h"
#include "platform/com/guid.h"

namespace {

constexpr const char* kUsage = "usage: ostrin-writer [--automation-socket PATH] [FILE]\n";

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
        "A small word processor for UTF-8 text files that hosts the add-ins registered for\n"
        "the current user (their buttons appear in the right-click menu).\n"
        "  --automation-socket PATH  accept test commands on the local socket PATH\n"
        "  --help, --version         show this text or the version\n");
  } else if (arg == "--version") {
    std::printf("ostrin-writer %s\n", OSTRIN_VERSION);
  } else {
    return false;
  }
  exit_code = 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (int exit_code = 0; AnswerInfoSwitch(argc, argv, exit_code)) return exit_code;
  QApplication application(argc, argv);
  QApplication::setApplicationName("ostrin-writer");
  QString file;
  QString socket_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--automation-socket" && i + 1 < argc) {
      socket_path = QString::fromLocal8Bit(argv[++i]);
    } else if ((!arg.empty() && arg[0] == '-' && arg != "-") || !file.isEmpty()) {
      return Usage();
    } else {
      file = QString::fromLocal8Bit(argv[i]);
    }
  }
  ostrin_writer::WriterWindow window;
  if (!file.isEmpty() && !window.OpenFile(file)) {
    std::fprintf(stderr, "ostrin-writer: cannot read %s\n", file.toLocal8Bit().constData());
    return 1;
  }
  for (const auto& outcome : window.ConnectStartupAddIns()) {
    if (platform::com::Failed(outcome.result)) {
      std::fprintf(stderr, "ostrin-writer: add-in %s did not load (0x%08X)\n",
                   outcome.prog_id.c_str(), static_cast<unsigned>(outcome.result));
    }
  }
  std::unique_ptr<ostrin_writer::WriterAutomation> automation;
  if (!socket_path.isEmpty()) {
    automation = std::make_unique<ostrin_writer::WriterAutomation>(window);
    if (!automation->Listen(socket_path)) {
      std::fprintf(stderr, "ostrin-writer: cannot listen at %s: %s\n",
                   socket_path.toLocal8Bit().constData(),
                   automation->ListenError().toLocal8Bit().constData());
      return 1;
    }
  }
  window.show();
  const int code = QApplication::exec();
  window.DisconnectAddIns();
  return code;
}
