#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

class QAction;
class QWebEngineView;

namespace ostrin_browser {

// The row above the bands: Back and Forward (enabled only when the page's history has
// somewhere to go), one Stop / Reload button (Stop while a page loads), the address bar and
// the Search button that shows or hides the search pane. GUI thread only.
class NavigationBar : public QToolBar {
  Q_OBJECT

 public:
  NavigationBar(QWebEngineView* view, QWidget* parent);

  QLineEdit* address_bar() const { return address_; }
  QAction* back() const { return back_; }
  QAction* forward() const { return forward_; }
  QAction* stop_reload() const { return stop_reload_; }
  QAction* search() const { return search_; }
  bool loading() const { return loading_; }

  // Reload, or stop while loading.
  void StopOrReload();

 signals:
  void SearchPressed();

 private:
  void ShowLoading(bool loading);

  QPointer<QWebEngineView> view_;
  QLineEdit* address_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* stop_reload_ = nullptr;
  QAction* search_ = nullptr;
  bool loading_ = false;
};

}  // namespace ostrin_browser
