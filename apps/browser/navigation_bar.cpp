/*
 * Builds the toolbar around one web view and keeps its stop/reload button in step with loading.
 * The view's loadStarted and loadFinished signals go through ShowLoading, which sets loading_
 * together with the button's label, and StopOrReload reads that flag to choose what a press does.
 */
#include "apps/browser/navigation_bar.h"

#include <QAction>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace ostrin_browser {
namespace {

// The toolbar has a widget for an action only once the action has been added, so this must run
// after addAction; before that it would do nothing.
void NameButton(QToolBar* bar, QAction* action, const char* name) {
  if (QWidget* button = bar->widgetForAction(action)) button->setObjectName(name);
}

}  // namespace

NavigationBar::NavigationBar(QWebEngineView* view, QWidget* parent)
    : QToolBar("Navigation", parent), view_(view) {
  setObjectName("NavigationBar");
  setMovable(false);
  // The engine's own actions follow the page's history: disabled with nowhere to go.
  back_ = view->pageAction(QWebEnginePage::Back);
  forward_ = view->pageAction(QWebEnginePage::Forward);
  back_->setText("Back");
  forward_->setText("Forward");
  back_->setToolTip("Back (Alt+Left)");
  forward_->setToolTip("Forward (Alt+Right)");
  addAction(back_);
  addAction(forward_);
  stop_reload_ = addAction("Reload", this, &NavigationBar::StopOrReload);
  address_ = new QLineEdit(this);
  address_->setObjectName("AddressBar");
  address_->setPlaceholderText("Type an address or words to search for");
  addWidget(address_);
  search_ = addAction("Search", this, &NavigationBar::SearchPressed);
  // Qt flips the checked state before SearchPressed runs.
  search_->setCheckable(true);
  search_->setToolTip("Show or hide the search pane (Ctrl+E)");
  NameButton(this, back_, "BackButton");
  NameButton(this, forward_, "ForwardButton");
  NameButton(this, stop_reload_, "StopReloadButton");
  NameButton(this, search_, "SearchButton");
  // Gives the button its first label and tool tip, so stop_reload_ must exist by now.
  ShowLoading(false);
  connect(view, &QWebEngineView::loadStarted, this, [this] { ShowLoading(true); });
  // The success flag is ignored: a failed load brings Reload back too.
  connect(view, &QWebEngineView::loadFinished, this, [this](bool) { ShowLoading(false); });
}

void NavigationBar::StopOrReload() {
  if (!view_) return;
  if (loading_) {
    view_->stop();
  } else {
    view_->reload();
  }
}

void NavigationBar::ShowLoading(bool loading) {
  loading_ = loading;
  stop_reload_->setText(loading ? "Stop" : "Reload");
  stop_reload_->setToolTip(loading ? "Stop loading this page (Esc)" : "Reload this page (F5)");
}

}  // namespace ostrin_browser
