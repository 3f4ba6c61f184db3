#pragma once

#include <functional>

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalSocket;

namespace ostrin_automation {

// The line protocol of the programs' test-only automation sockets: a local socket (owner-only)
// that takes one client at a time; each command is one line, each reply one line. Commands run
// one after the other: a command whose reply comes later (it waits for something) holds back
// the next line until it has replied.
//
// Threads: the GUI thread.
class LineCommandServer : public QObject {
  Q_OBJECT

 public:
  using Reply = std::function<void(const QString&)>;
  // Runs one command line (trimmed); calls `reply` exactly once, now or later.
  using Handler = std::function<void(const QString& line, Reply reply)>;

  explicit LineCommandServer(Handler handler, QObject* parent = nullptr);
  // Listens at `path` (replacing a stale socket file); false when it cannot.
  bool Listen(const QString& path);
  // Why the last Listen failed, in the system's words.
  QString ListenError() const { return server_.errorString(); }

 private:
  void OnConnection();
  void OnReadable();

  Handler handler_;
  QLocalServer server_;
  QPointer<QLocalSocket> client_;
  QByteArray pending_;
  bool busy_ = false;
};

}  // namespace ostrin_automation
