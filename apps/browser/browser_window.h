#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

#include "apps/browser/band_container.h"
#include "platform/browser/band/object_with_site.h"
#include "platform/browser/webengine/webengine_browser.h"

namespace ostrin_browser {

class BrowserApplication;
class FindBar;
class NavigationBar;
class SearchPane;
class WindowStatus;

// One browsing window: the navigation bar (navigation_bar.h), the band container, the page, the
// find bar under it, the search pane at its side and the status bar (window_status.h). At creation
// it loads the registered bands and gives every registered helper object the window's browser as
// its site. Closing the window raises OnQuit to the browser's sinks, then closes the bands and
// detaches every band and helper object. When its browser quits (Quit from a band or helper
// object), the window closes. The window deletes itself when closed. GUI thread only.
class BrowserWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit BrowserWindow(BrowserApplication& app);
  ~BrowserWindow() override;

  // Opens what the user typed: an address, else a search for it through the auto-search
  // address; with neither the status bar says so.
  void Go(const QString& typed);
  void Navigate(const std::string& address);
  // Runs `hook` once, just before the next address this window is asked to open (before the
  // engine hears of it).
  void BeforeNextNavigate(std::function<void()> hook) { before_next_navigate_ = std::move(hook); }

  platform::browser::webengine::WebEngineBrowser* browser() const { return browser_.get(); }
  QWebEngineView* view() const { return view_; }
  BandContainer* bands() const { return bands_; }
  QLineEdit* address_bar() const { return address_; }
  NavigationBar* navigation() const { return navigation_; }
  FindBar* find_bar() const { return find_bar_; }
  SearchPane* search_pane() const { return search_pane_; }
  void ToggleSearchPane();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildChrome();
  void LoadHelperObjects();
  void ShowContextMenu(const QPoint& position);
  void TearDown();

  BrowserApplication& app_;
  platform::com::ComPtr<platform::browser::webengine::WebEngineBrowser> browser_;
  std::vector<platform::com::ComPtr<platform::browser::band::ObjectWithSite>> helpers_;
  QPointer<QWebEngineView> view_;
  QWidget* central_ = nullptr;  // the page area; owned by the window once placed
  BandContainer* bands_ = nullptr;
  QLineEdit* address_ = nullptr;
  NavigationBar* navigation_ = nullptr;
  FindBar* find_bar_ = nullptr;
  SearchPane* search_pane_ = nullptr;
  WindowStatus* status_ = nullptr;
  std::uint32_t quit_cookie_ = 0;
  bool torn_down_ = false;
  std::function<void()> before_next_navigate_;
};

}  // namespace ostrin_browser
