#pragma once

#include <QObject>
#include <QString>

#include "apps/automation/line_command_server.h"

namespace ostrin_writer {

class WriterWindow;

// The writer's automation socket, for end-to-end tests and the demo only: a local socket
// (owner-only) that takes one client. Each command is one line, each reply one line, `ok[
// RESULT]` or `error REASON`; coordinates are pixels of the window. Input goes to the real
// widgets as Qt input events.
//
//   title                      the window title
//   select FROM LENGTH         selects LENGTH characters of the text from FROM
//   type TEXT, key NAME        keys to the editor (TEXT in any script; `key` takes Qt's names:
//                              Ctrl+A, Return, ...)
//   rclick X Y                 right click (opens the editor's menu there)
//   menu                       the items of the open popup menu, " | " between
//   menu TEXT                  clicks that item of the open popup menu
//   screenshot PATH            a PNG of the window, with an open popup menu drawn in
//   quit                       closes the window; the program ends
//
// Threads: the GUI thread.
class WriterAutomation : public QObject {
  Q_OBJECT

 public:
  explicit WriterAutomation(WriterWindow& window, QObject* parent = nullptr);
  // Listens at `path` (replacing a stale socket file); false when it cannot.
  bool Listen(const QString& path);
  // Why the last Listen failed, in the system's words.
  QString ListenError() const { return server_.ListenError(); }

 private:
  QString Run(const QString& line);
  QString Menu(const QString& text);

  WriterWindow& window_;
  ostrin_automation::LineCommandServer server_;
};

}  // namespace ostrin_writer
