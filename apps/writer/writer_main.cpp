// ostrin-writer [FILE]
//
// A small word processor: one window on the text of FILE (or an empty one), with the add-ins
// registered for the current user connected while it runs.
#include <cstdio>
#include <string>

#include <QApplication>

#include "apps/writer/writer_window.h"
#include "platform/com/guid.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: ostrin-writer [FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("ostrin-writer");
  QString file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((!arg.empty() && arg[0] == '-' && arg != "-") || !file.isEmpty()) return Usage();
    file = QString::fromLocal8Bit(argv[i]);
  }
  ostrin_writer::WriterWindow window;
  if (!file.isEmpty() && !window.OpenFile(file)) {
    std::fprintf(stderr, "ostrin-writer: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const auto& outcome : window.ConnectStartupAddIns()) {
    if (platform::com::Failed(outcome.result)) {
      std::fprintf(stderr, "ostrin-writer: add-in %s did not load (0x%08X)\n",
                   outcome.prog_id.c_str(), static_cast<unsigned>(outcome.result));
    }
  }
  window.show();
  const int code = QApplication::exec();
  window.DisconnectAddIns();
  return code;
}
