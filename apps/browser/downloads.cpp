#include "apps/browser/downloads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "apps/browser/browser_application.h"
#include "apps/browser/browser_window.h"

namespace ostrin_browser {
namespace {

using Download = QWebEngineDownloadRequest;

// The address a page last started to load (the engine's own requested address has gone back to
// the shown page's by the time the load turns into a download).
constexpr char kLoadingProperty[] = "ostrinLoadingUrl";

// XML of any kind is text a person can read; feeds are the case that matters (RDF, and RSS or
// Atom under their older x- names, which the engine would save).
bool IsXml(const QString& mime_type) {
  const QString type = mime_type.section(';', 0, 0).trimmed().toLower();
  return type.endsWith("+xml") || type.endsWith("/xml");
}

// The declared encoding of an XML text, for showing it; UTF-8 when none is declared.
QString XmlEncoding(const QByteArray& text) {
  static const QRegularExpression kDeclaration(
      R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])");
  const auto match = kDeclaration.match(QString::fromLatin1(text.left(200)));
  return match.hasMatch() ? match.captured(1) : QString("utf-8");
}

QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

BrowserWindow* WindowOf(BrowserApplication& app, QWebEnginePage* page) {
  const auto windows = app.windows();
  for (BrowserWindow* window : windows) {
    if (page && window->view() && window->view()->page() == page) return window;
  }
  // A download from a page of no window of ours (one inside a band's control): the newest.
  return windows.empty() ? nullptr : windows.back();
}

// A window that shows nothing yet: its first address became the download.
bool ShowsNothing(BrowserWindow* window) {
  if (!window->view()) return false;
  const QUrl url = window->view()->url();
  return url.isEmpty() || url == QUrl("about:blank");
}

QString DownloadFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + "/Downloads";
  QDir().mkpath(folder);
  return folder;
}

// `name` in `folder`, with " (1)", " (2)", ... before its extension while that is taken.
QString UniquePath(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QString base = QFileInfo(name).completeBaseName();
  const QString suffix = QFileInfo(name).suffix();
  QString candidate = dir.filePath(name);
  for (int n = 1; QFileInfo::exists(candidate); ++n) {
    candidate = dir.filePath(
        QString("%1 (%2)%3").arg(base).arg(n).arg(suffix.isEmpty() ? QString() : "." + suffix));
  }
  return candidate;
}

// A note of its own in the window's status bar, for a download that ended without a bar.
void ShowNote(BrowserWindow* window, const QString& text) {
  auto* bar = new DownloadBar(text, window->statusBar());
  window->statusBar()->addPermanentWidget(bar, 1);
}

}  // namespace

DownloadBar::DownloadBar(const QString& text, QWidget* parent) : DownloadBar(nullptr, parent) {
  text_->setText(text);
  progress_->hide();
  cancel_->hide();
  close_->show();
}

DownloadBar::DownloadBar(Download* download, QWidget* parent)
    : QWidget(parent), download_(download) {
  setObjectName("DownloadBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QLabel(this);
  text_->setObjectName("DownloadText");
  // File names come from the server: shown as they are, never as markup.
  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("DownloadProgress");
  progress_->setMaximumWidth(160);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("DownloadCancel");
  close_ = new QPushButton("Close", this);
  close_->setObjectName("DownloadClose");
  close_->hide();
  layout->addWidget(text_, 1);
  layout->addWidget(progress_);
  layout->addWidget(cancel_);
  layout->addWidget(close_);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (download_) download_->cancel();
  });
  connect(close_, &QPushButton::clicked, this, &QObject::deleteLater);
  if (!download) return;
  connect(download, &Download::receivedBytesChanged, this, &DownloadBar::Update);
  connect(download, &Download::totalBytesChanged, this, &DownloadBar::Update);
  connect(download, &Download::stateChanged, this, &DownloadBar::Update);
  Update();
}

void DownloadBar::Update() {
  if (!download_) return;
  const QString name = download_->downloadFileName();
  const QString path = QDir(download_->downloadDirectory()).filePath(name);
  switch (download_->state()) {
    case Download::DownloadRequested:
    case Download::DownloadInProgress: {
      text_->setText("Saving " + name + " to " + download_->downloadDirectory());
      const qint64 total = download_->totalBytes();
      // An unknown size shows a busy bar.
      progress_->setRange(0, total > 0 ? 1000 : 0);
      if (total > 0) {
        progress_->setValue(static_cast<int>(download_->receivedBytes() * 1000 / total));
      }
      return;
    }
    case Download::DownloadCompleted:
      text_->setText("Saved " + path);
      break;
    case Download::DownloadCancelled:
      text_->setText("Cancelled: " + name + " was not saved");
      break;
    case Download::DownloadInterrupted:
      text_->setText("Failed: " + name + " was not saved (" + download_->interruptReasonString() +
                     ")");
      break;
  }
  progress_->hide();
  cancel_->hide();
  close_->show();
}

Downloads::Downloads(BrowserApplication& app, QWebEngineProfile* profile)
    : QObject(&app), app_(app) {
  connect(profile, &QWebEngineProfile::downloadRequested, this, &Downloads::OnRequested);
}

void Downloads::Watch(QWebEnginePage* page) {
  connect(page, &QWebEnginePage::loadingChanged, page, [page](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
      page->setProperty(kLoadingProperty, info.url());
    }
  });
}

void Downloads::OnRequested(Download* download) {
  // Shown only where the page went to that address; a link that asks for its target to be
  // saved (the download attribute) gets it saved.
  const bool navigated =
      download->page() && download->page()->property(kLoadingProperty).toUrl() == download->url();
  const qint64 size = download->totalBytes();
  if (navigated && IsXml(download->mimeType()) && size <= kLargestShownFeed && FeedFolder() &&
      !download->isSavePageDownload()) {
    return ShowAsText(download);
  }
  BrowserWindow* window = WindowOf(app_, download->page());
  download->setDownloadDirectory(DownloadFolder());
  download->accept();
  if (!window) return;
  auto* bar = new DownloadBar(download, window->statusBar());
  window->statusBar()->addPermanentWidget(bar, 1);
  if (ShowsNothing(window)) {
    const QString address = download->url().toString();
    // Shown as the page of the download's address, which the address bar then holds.
    window->view()->setHtml(
        "<html><head><title>" + Escaped(download->downloadFileName()) +
            "</title></head><body><p>This address is a file to save, not a page to show:</p><p>" +
            Escaped(address) + "</p><p>It is saved as " +
            Escaped(QDir(download->downloadDirectory()).filePath(download->downloadFileName())) +
            " (the status bar shows how far it is).</p></body></html>",
        download->url());
  }
}

const QTemporaryDir* Downloads::FeedFolder() {
  if (!feeds_) feeds_ = std::make_unique<QTemporaryDir>();
  return feeds_->isValid() ? feeds_.get() : nullptr;
}

void Downloads::ShowAsText(Download* download) {
  // Fetched by the engine into a private folder, then shown as the page of that address. One
  // that turns out larger than a page can take (its size was not announced) is saved instead.
  download->setDownloadDirectory(FeedFolder()->path());
  download->accept();
  QPointer<QWebEnginePage> page(download->page());
  const QUrl address = download->url();
  connect(download, &Download::isFinishedChanged, this, [this, download, page, address] {
    const QString name = download->downloadFileName();
    const QString path = QDir(download->downloadDirectory()).filePath(name);
    QFile file(path);
    QByteArray text;
    const bool complete =
        download->state() == Download::DownloadCompleted && file.open(QIODevice::ReadOnly);
    if (complete) text = file.read(kLargestShownFeed + 1);
    file.close();
    BrowserWindow* window = WindowOf(app_, page);
    if (complete && text.size() > kLargestShownFeed) {
      const QString saved = UniquePath(DownloadFolder(), name);
      if (!QFile::rename(path, saved) && !(QFile::copy(path, saved) && QFile::remove(path))) {
        QFile::remove(path);
        if (window) ShowNote(window, "Failed: " + name + " was not saved");
        return;
      }
      if (window) ShowNote(window, "Saved " + saved);
      return;
    }
    QFile::remove(path);
    if (!window || !window->view() || (page && window->view()->page() != page)) return;
    window->view()->setContent(text, "text/plain;charset=" + XmlEncoding(text), address);
  });
}

}  // namespace ostrin_browser
