#include "apps/browser/search_pane.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "apps/browser/browser_settings.h"

namespace ostrin_browser {
namespace {

// Hands an address to the window from the event loop, not from inside the engine's request:
// the window's navigation asks its own sinks.
void OpenLater(QObject* context, const SearchPane::OpenInWindow& open, const QUrl& url) {
  if (!open) return;
  QTimer::singleShot(0, context, [open, address = url.toString().toStdString()] { open(address); });
}

// What a search page in the pane aims at another window (a form or link with target "_main" or
// "_blank"): its first address goes to the browser's window, then the page goes.
class TargetPage : public QWebEnginePage {
 public:
  TargetPage(QWebEngineProfile* profile, SearchPane::OpenInWindow open, QObject* parent)
      : QWebEnginePage(profile, parent), open_(std::move(open)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool main_frame) override {
    if (!main_frame || done_) return false;
    done_ = true;
    OpenLater(parent(), open_, url);
    deleteLater();
    return false;
  }

 private:
  SearchPane::OpenInWindow open_;
  bool done_ = false;
};

// The pane's page: its own loads stay in the pane (a search form's results too); a link the user
// follows, and whatever the page aims at another window, go to the browser's window.
class PanePage : public QWebEnginePage {
 public:
  PanePage(QWebEngineProfile* profile, SearchPane::OpenInWindow open, QObject* parent)
      : QWebEnginePage(profile, parent), open_(std::move(open)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (type != NavigationTypeLinkClicked || !main_frame) return true;
    OpenLater(this, open_, url);
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override {
    return new TargetPage(profile(), open_, this);
  }

 private:
  SearchPane::OpenInWindow open_;
};

}  // namespace

SearchPane::SearchPane(QWebEngineProfile* profile, OpenInWindow open, QWidget* parent)
    : QDockWidget("Search", parent), open_(std::move(open)) {
  setObjectName("SearchPane");
  setFeatures(QDockWidget::DockWidgetClosable);
  stack_ = new QStackedWidget(this);
  empty_ = new QLabel(
      "No search page is set. A toolbar's search settings can choose one for this pane.", stack_);
  empty_->setObjectName("SearchPaneEmpty");
  empty_->setWordWrap(true);
  empty_->setAlignment(Qt::AlignCenter);
  view_ = new QWebEngineView(stack_);
  view_->setObjectName("SearchPaneView");
  view_->setPage(new PanePage(profile, open_, view_));
  stack_->addWidget(empty_);
  stack_->addWidget(view_);
  setWidget(stack_);
  setMinimumWidth(240);
  hide();
}

void SearchPane::Toggle() {
  if (isVisible()) {
    hide();
  } else {
    Open();
  }
}

void SearchPane::Open() {
  const std::string page = SearchPanePage();
  if (page.empty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(view_);
    if (page != page_ || view_->url().isEmpty()) view_->load(QUrl(QString::fromStdString(page)));
  }
  page_ = page;
  show();
  // Opened to search: typing goes to the pane's page (its search field, when it focuses one),
  // which needs its window to be the active one.
  if (stack_->currentWidget() == view_) {
    if (QWidget* top = window(); top && !top->isActiveWindow()) top->activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace ostrin_browser
