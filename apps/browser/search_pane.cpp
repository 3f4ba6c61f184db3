#include "apps/browser/search_pane.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "apps/browser/browser_settings.h"

namespace ostrin_browser {
namespace {

// The pane's page: its own loads stay in the pane, a link the user follows goes to the window.
class PanePage : public QWebEnginePage {
 public:
  PanePage(QWebEngineProfile* profile, SearchPane::OpenInWindow open, QObject* parent)
      : QWebEnginePage(profile, parent), open_(std::move(open)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
    if (type != NavigationTypeLinkClicked || !main_frame || !open_) return true;
    // Not from inside the engine's request: the window's navigation asks its own sinks.
    QTimer::singleShot(0, this,
                       [open = open_, address = url.toString().toStdString()] { open(address); });
    return false;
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
}

}  // namespace ostrin_browser
