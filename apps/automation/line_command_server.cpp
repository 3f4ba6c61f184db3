/*
 * Serves newline-ended commands to one connected client. Socket data gathers in one buffer,
 * OnReadable cuts off a line at a time for the handler, and the busy flag holds the next line
 * until the reply callback has run.
 */
#include "apps/automation/line_command_server.h"

#include <utility>

#include <QLocalSocket>
#include <QTimer>

namespace ostrin_automation {

LineCommandServer::LineCommandServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  connect(&server_, &QLocalServer::newConnection, this, &LineCommandServer::OnConnection);
}

bool LineCommandServer::Listen(const QString& path) {
  QLocalServer::removeServer(path);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(path);
}

void LineCommandServer::OnConnection() {
  QLocalSocket* socket = server_.nextPendingConnection();
  // The QPointer turns null once the old client's deleteLater has run; from then on a new client
  // is accepted.
  if (client_) {
    socket->disconnectFromServer();
    socket->deleteLater();
    return;
  }
  client_ = socket;
  connect(socket, &QLocalSocket::readyRead, this, &LineCommandServer::OnReadable);
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void LineCommandServer::OnReadable() {
  if (client_) pending_ += client_->readAll();
  while (!busy_) {
    const int end = pending_.indexOf('\n');
    if (end < 0) return;
    const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
    pending_.remove(0, end + 1);
    busy_ = true;
    handler_(line, [this](const QString& answer) {
      if (client_) {
        client_->write((answer + "\n").toUtf8());
        client_->flush();
      }
      busy_ = false;
      // A late reply finds the loop above already ended, and lines already buffered raise no new
      // readyRead, so this queued call takes them up.
      QTimer::singleShot(0, this, &LineCommandServer::OnReadable);
    });
  }
}

}  // namespace ostrin_automation
