#pragma once

#include <functional>

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

#include "platform/browser/webengine/relay_message.h"

namespace platform::browser::webengine {

// The page of one browser window: injects the frame script with this page's relay key, hands
// the key-bearing console messages and the navigation requests to its owner, and never creates
// windows itself (createWindow answers null, so the engine raises newWindowRequested, where the
// owner decides).
class EnginePage : public QWebEnginePage {
  Q_OBJECT

 public:
  struct Hooks {
    // Answers whether the navigation may go ahead. Called inside the engine.
    std::function<bool(const QUrl& url, bool main_frame)> navigation;
    // A report of this page's frame script. Called inside the engine.
    std::function<void(const RelayMessage& message)> relay;
  };

  EnginePage(QWebEngineProfile* profile, Hooks hooks, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  Hooks hooks_;
  QString key_;
};

}  // namespace platform::browser::webengine
