#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "apps/automation/line_command_server.h"

namespace ostrin_browser {

class BrowserApplication;
class BrowserWindow;

// The test-only control channel, started only by --automation-socket PATH: a local socket that
// takes one command per line and answers each with one line, "ok[ RESULT]" or "error REASON".
// Input is injected as Qt input events on the real widgets (the page's view gets them through
// its input widget), so pages see them as the user's own. Commands act on the newest open
// window; coordinates are in that window's pixels. docs/browser.md lists the commands.
// One client at a time; GUI thread only.
class AutomationServer : public QObject {
  Q_OBJECT

 public:
  AutomationServer(BrowserApplication& app, QObject* parent);
  // False when the socket cannot be listened on.
  bool Listen(const QString& path);
  // Why the last Listen failed, in the system's words.
  QString ListenError() const { return server_.ListenError(); }

 private:
  using Reply = ostrin_automation::LineCommandServer::Reply;
  struct Call;
  struct Command;

  // The commands by name, each with the number of words it takes and its handler.
  static const std::vector<Command>& Commands();
  void Run(const QString& line, Reply reply);
  void Mouse(const QStringList& words, Reply reply);
  void Key(const QString& name, Reply reply);
  // Replies once the page of `target` and its frames have drawn since wait number `wait` began
  // (or an error at `deadline`).
  void Settle(QPointer<BrowserWindow> target, int wait,
              std::chrono::steady_clock::time_point deadline, Reply reply);
  // Closes `window` and replies once it is gone.
  void CloseWindow(BrowserWindow* window, Reply reply);
  void Element(const QString& id, Reply reply);
  void WaitUntil(std::function<bool()> done, int timeout_ms, Reply reply);
  // The centre of the button that shows `text`, or of its drop-down arrow part when `arrow`.
  void ToolbarButton(QWidget* window, const QString& text, bool arrow, Reply reply);
  void PickMenuItem(const QString& text, Reply reply);
  BrowserWindow* Current() const;

  BrowserApplication& app_;
  ostrin_automation::LineCommandServer server_;
  int settle_waits_ = 0;
};

}  // namespace ostrin_browser
