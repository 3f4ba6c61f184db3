#pragma once

#include <functional>
#include <string>

#include <QDockWidget>
#include <QPointer>

class QLabel;
class QStackedWidget;
class QWebEngineProfile;
class QWebEngineView;

namespace ostrin_browser {

// The search pane at the window's side: the search page the browser settings name
// (SearchPanePage, read each time the pane opens, since the toolbar writes it while the browser
// runs). A link followed in the pane opens in the window's page; the pane's page opens no
// windows of its own. Without a page set the pane says so. GUI thread only.
class SearchPane : public QDockWidget {
  Q_OBJECT

 public:
  using OpenInWindow = std::function<void(const std::string& address)>;

  SearchPane(QWebEngineProfile* profile, OpenInWindow open, QWidget* parent);

  // Shows the pane (reading the setting again) or hides it.
  void Toggle();
  void Open();

  // The address the pane was opened on, "" when none is set.
  const std::string& page() const { return page_; }
  QWebEngineView* view() const { return view_; }

 private:
  OpenInWindow open_;
  QStackedWidget* stack_ = nullptr;
  QLabel* empty_ = nullptr;
  QPointer<QWebEngineView> view_;
  std::string page_;
};

}  // namespace ostrin_browser
