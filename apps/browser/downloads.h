#pragma once

#include <memory>

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

namespace ostrin_browser {

class BrowserApplication;

// One download in the status bar of the window it started in: what is saved where, its
// progress and a Cancel button while it runs, then the saved file's path (or why it failed)
// until the person closes the note. Object names for tests: DownloadBar, DownloadText,
// DownloadProgress, DownloadCancel, DownloadClose.
class DownloadBar : public QWidget {
  Q_OBJECT

 public:
  DownloadBar(QWebEngineDownloadRequest* download, QWidget* parent);
  // A note about a download that has ended (its text), with Close only.
  DownloadBar(const QString& text, QWidget* parent);

 private:
  void Update();

  QPointer<QWebEngineDownloadRequest> download_;
  QLabel* text_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* close_ = nullptr;
};

// What the browser does with a response the engine cannot show. Feeds of every dialect are
// shown as their text, as the engine itself shows RSS and Atom served as such (it would save an
// RDF feed or one served as application/x-rss+xml) where the page went to their address (a link
// with the download attribute saves them); everything else is saved to the user's
// download folder (XDG_DOWNLOAD_DIR of user-dirs.dirs, else ~/Downloads), under the name the
// server suggests, made unique by the engine, with a DownloadBar in the window. A window that had
// nothing to show yet (a new window whose first address was the download) shows a page that
// names the download and its address instead of staying blank. GUI thread only.
class Downloads : public QObject {
  Q_OBJECT

 public:
  Downloads(BrowserApplication& app, QWebEngineProfile* profile);
  // Follows the loads of a window's page, to tell a page's own load that became a download from
  // a link that asks for its target to be saved.
  void Watch(QWebEnginePage* page);

  // The largest feed that is shown as text (the engine takes a page's content only up to this
  // size); a larger one is saved as any other download.
  static constexpr qint64 kLargestShownFeed = 2 * 1024 * 1024;

 private:
  void OnRequested(QWebEngineDownloadRequest* download);
  void ShowAsText(QWebEngineDownloadRequest* download);
  // The private folder feeds are fetched into before they are shown, made at the first feed (a
  // browser that shows none leaves no folder behind); null when it cannot be made.
  const QTemporaryDir* FeedFolder();

  BrowserApplication& app_;
  std::unique_ptr<QTemporaryDir> feeds_;  // feeds on their way to being shown
};

}  // namespace ostrin_browser
