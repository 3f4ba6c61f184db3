#include "apps/browser/entry_page.h"

#include <memory>
#include <vector>

#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "apps/browser/browser_window.h"

namespace ostrin_browser {

void OpenEntryPage(BrowserWindow& window, const std::string& address) {
  const QUrl entry(QString::fromStdString(address));
  QWebEnginePage* page = window.view() ? window.view()->page() : nullptr;
  if (!page || !entry.isLocalFile()) return window.Navigate(address);
  QWebEngineSettings* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
  auto end = [settings, connections] {
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    for (const auto& connection : *connections) QObject::disconnect(connection);
  };
  // The entry's page goes on to the web by itself; the first other local page ends the leave as
  // its load starts, and any other address once it shows.
  const QString file = entry.toLocalFile();
  connections->push_back(QObject::connect(
      page, &QWebEnginePage::loadingChanged, page, [end, file](const QWebEngineLoadingInfo& info) {
        const QUrl url = info.url();
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && url.isLocalFile() &&
            url.toLocalFile() != file) {
          end();
        }
      }));
  connections->push_back(
      QObject::connect(page, &QWebEnginePage::urlChanged, page, [end, file](const QUrl& url) {
        if (!(url.isLocalFile() && url.toLocalFile() == file)) end();
      }));
  window.Navigate(address);
  // An address asked for afterwards (typed, say) ends the leave before the engine starts on it:
  // switched back only once a load has begun, the setting could still be in force when a next
  // local page runs its script.
  window.BeforeNextNavigate(end);
}

}  // namespace ostrin_browser
