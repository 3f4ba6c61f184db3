#include "platform/ui/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/ui/window_registry.h"

namespace platform::ui {
namespace {

// Only a RIFF/WAVE file is handed to the player, so that a wrong file never reaches a decoder
// that might take its time or make a noise of its own.
bool LooksLikeWave(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(12);
  return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

void StartOnGuiThread(const QString& path) {
  QObject* home = WindowRegistry::Dispatcher();
  if (home == nullptr) home = QCoreApplication::instance();
  if (home == nullptr) return;
  QMetaObject::invokeMethod(
      home,
      [path, home] {
        // One effect per sound, gone when it stops (or fails: a missing device is silent).
        auto* effect = new QSoundEffect(home);
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
          if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading) {
            effect->deleteLater();
          }
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
          if (effect->status() == QSoundEffect::Error) effect->deleteLater();
          if (effect->status() == QSoundEffect::Ready) effect->play();
        });
        effect->setSource(QUrl::fromLocalFile(path));
      },
      Qt::QueuedConnection);
}

}  // namespace

bool PlaySoundFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (path.empty() || !LooksLikeWave(file)) return false;
  StartOnGuiThread(file);
  return true;
}

bool IsPlayableSoundFile(const std::string& path) {
  return LooksLikeWave(QString::fromStdString(path));
}

}  // namespace platform::ui
