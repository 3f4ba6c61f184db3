/*
 * Passes what the browser reports on to the main window: status text through a watcher the browser
 * calls, and loading, title and icon through signals of its view. The object is a child of the
 * window, so it goes when the window goes, and its destructor ends the status subscription through
 * Detach.
 */
#include "apps/browser/window_status.h"

#include <QIcon>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QWebEngineView>

#include "apps/browser/status_watcher.h"

namespace ostrin_browser {

WindowStatus::WindowStatus(QMainWindow& window,
                           platform::browser::webengine::WebEngineBrowser& browser)
    : QObject(&window), window_(&window), browser_(&browser) {
  QStatusBar* bar = window.statusBar();
  bar->setObjectName("StatusBar");
  progress_ = new QProgressBar(bar);
  progress_->setObjectName("LoadProgress");
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(160);
  progress_->setTextVisible(false);
  progress_->hide();
  bar->addPermanentWidget(progress_);

  // The watcher's callback holds a bare this, so the subscription must end before this object
  // does.
  auto watcher = platform::com::MakeObject<StatusWatcher>(
      [this](const std::string& text) { ShowMessage(QString::fromStdString(text)); });
  (void)browser.Advise(watcher.get(), &cookie_);

  QWebEngineView* view = browser.view();
  // Without a view only the status text is wired up, and the progress bar stays hidden.
  if (!view) return;
  connect(view, &QWebEngineView::loadStarted, this, [this] {
    progress_->setValue(0);
    progress_->show();
  });
  connect(view, &QWebEngineView::loadProgress, this,
          [this](int percent) { progress_->setValue(percent); });
  connect(view, &QWebEngineView::loadFinished, this, [this](bool) { progress_->hide(); });
  connect(view, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (window_) window_->setWindowTitle(title);
  });
  // A page without an icon gives the window the program's own again.
  connect(view, &QWebEngineView::iconChanged, this, [this](const QIcon& icon) {
    if (window_) window_->setWindowIcon(icon);
  });
}

WindowStatus::~WindowStatus() {
  Detach();
}

void WindowStatus::ShowMessage(const QString& text) {
  if (window_) window_->statusBar()->showMessage(text);
}

void WindowStatus::Detach() {
  // Cookie 0 stands for no subscription. Clearing both fields makes a second call, such as the
  // destructor's after an explicit Detach, do nothing.
  if (browser_ && cookie_ != 0) (void)browser_->Unadvise(cookie_);
  cookie_ = 0;
  browser_ = nullptr;
}

}  // namespace ostrin_browser
