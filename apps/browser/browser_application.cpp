#include "apps/browser/browser_application.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "apps/browser/browser_shortcuts.h"
#include "apps/browser/browser_window.h"
#include "apps/browser/certificate_errors.h"
#include "apps/browser/downloads.h"

namespace ostrin_browser {

BrowserApplication::BrowserApplication() {
  profile_ = QWebEngineProfile::defaultProfile();
  downloads_ = new Downloads(*this, profile_);
  certificates_ = new CertificateErrors(this);
  qApp->installEventFilter(this);
}

BrowserApplication::~BrowserApplication() {
  qApp->removeEventFilter(this);
}

BrowserWindow* BrowserApplication::OpenWindow(std::optional<std::string> address) {
  auto* window = new BrowserWindow(*this);
  windows_.emplace_back(window);
  certificates_->Watch(window);
  if (window->view()) downloads_->Watch(window->view()->page());
  window->show();
  if (address) window->Navigate(*address);
  return window;
}

void BrowserApplication::WindowClosing(BrowserWindow* window) {
  std::erase_if(windows_, [window](const QPointer<BrowserWindow>& w) { return !w || w == window; });
  // The last window ends the process. Qt's own quit on the last closed window does not always
  // come (a window that closes while the engine's work holds the event loop), so say it here,
  // from the event loop, once the closing window has gone.
  if (windows_.empty()) QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void BrowserApplication::CloseAll() {
  for (BrowserWindow* window : windows()) window->close();
}

std::vector<BrowserWindow*> BrowserApplication::windows() const {
  std::vector<BrowserWindow*> open;
  for (const auto& window : windows_) {
    if (window) open.push_back(window);
  }
  return open;
}

bool BrowserApplication::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  auto* window = qobject_cast<BrowserWindow*>(widget->window());
  if (!window) return false;
  const bool in_band = window->bands() && window->bands()->isAncestorOf(widget);
  if (type == QEvent::FocusIn) {
    if (!in_band) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      window->bands()->ActivateBandOf(widget);
    }
    return false;
  }
  // Each key event passes here once per object it is delivered to; only the first delivery,
  // to the focused widget itself, is offered.
  if (widget != QApplication::focusWidget()) return false;
  // The band with the focus has its keys first; what it leaves may be one of the browser's.
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (in_band && window->bands()->OfferKey(key)) return true;
  return RunBrowserShortcut(*window, *this, key);
}

}  // namespace ostrin_browser
