#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

class QWebEngineProfile;

namespace ostrin_browser {

class BrowserWindow;
class CertificateErrors;
class Downloads;

// The browser process: its windows (including those that pages open, through the browser's
// new-window factory) and the key routing to bands. The process ends when its last window
// closes. GUI thread only.
class BrowserApplication : public QObject {
  Q_OBJECT

 public:
  BrowserApplication();
  ~BrowserApplication() override;

  // A new window, shown; it opens `address` when given (otherwise its page stays empty, as for a
  // window a page asked for, into which the engine loads the page itself).
  BrowserWindow* OpenWindow(std::optional<std::string> address = std::nullopt);
  void WindowClosing(BrowserWindow* window);
  // Closes every window; the process then ends.
  void CloseAll();

  // Open windows, oldest first.
  std::vector<BrowserWindow*> windows() const;
  QWebEngineProfile* profile() const { return profile_; }

 protected:
  // Key presses for widgets inside a band container go to the focused band first; what a band
  // leaves, and every key of the window's other widgets, may be one of the browser's own keys
  // (browser_shortcuts.h). Tabbing into a band activates it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWebEngineProfile* profile_ = nullptr;
  CertificateErrors* certificates_ = nullptr;
  Downloads* downloads_ = nullptr;
  std::vector<QPointer<BrowserWindow>> windows_;
};

}  // namespace ostrin_browser
