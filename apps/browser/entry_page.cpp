#include "apps/browser/entry_page.h"

#include <memory>

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "apps/browser/browser_window.h"

namespace ostrin_browser {

void OpenEntryPage(BrowserWindow& window, const std::string& address) {
  const QUrl entry(QString::fromStdString(address));
  QWebEnginePage* page = window.view() ? window.view()->page() : nullptr;
  if (page && entry.isLocalFile()) {
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        page, &QWebEnginePage::urlChanged, page,
        [settings, connection, file = entry.toLocalFile()](const QUrl& url) {
          if (url.isLocalFile() && url.toLocalFile() == file) return;
          settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
          QObject::disconnect(*connection);
        });
  }
  window.Navigate(address);
}

}  // namespace ostrin_browser
