#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/browser/webengine/webengine_browser.h"

class QMainWindow;
class QProgressBar;

namespace ostrin_browser {

// What a window shows of its page besides the page itself: the browser's status text in the
// status bar (a band's message, a hovered link's address), kept until the next status change;
// a progress bar while a page loads; the page's title and icon as the window's title and icon.
// The window's own messages (ShowMessage) stay the same way, until the next change. GUI thread
// only; Detach before the browser quits.
class WindowStatus : public QObject {
  Q_OBJECT

 public:
  WindowStatus(QMainWindow& window, platform::browser::webengine::WebEngineBrowser& browser);
  ~WindowStatus() override;

  void ShowMessage(const QString& text);
  void Detach();

 private:
  QPointer<QMainWindow> window_;
  platform::com::ComPtr<platform::browser::webengine::WebEngineBrowser> browser_;
  QProgressBar* progress_ = nullptr;
  std::uint32_t cookie_ = 0;
};

}  // namespace ostrin_browser
