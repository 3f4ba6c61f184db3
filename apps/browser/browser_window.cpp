/*
 * Builds one browser window around an engine browser and takes it apart again. Typed text goes
 * through Go, which makes an address or a search of it, to Navigate, which hands it to the engine;
 * bands and helper objects work on that same browser object. Construction runs from the page area
 * to the browser, the bars and last the add-ons, since each stage uses the one before. Closing,
 * from whatever side, ends in TearDown, which detaches the add-ons while the browser still exists.
 */
#include "apps/browser/browser_window.h"

#include <cstdio>
#include <utility>

#include <QCloseEvent>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>

#include "apps/browser/address_input.h"
#include "apps/browser/browser_application.h"
#include "apps/browser/browser_settings.h"
#include "apps/browser/entry_page.h"
#include "apps/browser/find_bar.h"
#include "apps/browser/navigation_bar.h"
#include "apps/browser/quit_watcher.h"
#include "apps/browser/search_pane.h"
#include "apps/browser/window_geometry.h"
#include "apps/browser/window_handle.h"
#include "apps/browser/window_status.h"
#include "platform/com/activation.h"
#include "platform/ui/window.h"

namespace ostrin_browser {

namespace webengine = platform::browser::webengine;
using platform::com::ComPtr;

// The page area comes first because the browser's options carry its handle, and the browser comes
// before BuildChrome because the bars are built on its view. The close after OnQuit goes through a
// zero timer, so it runs from the event loop and not in the middle of the notification; with
// `this` as context it is dropped if the window is gone by then.
BrowserWindow::BrowserWindow(BrowserApplication& app) : app_(app) {
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 720);
  webengine::WebEngineBrowser::Options options;
  options.profile = app_.profile();
  // The page area is a window of the window system, so that the browser's window handle is one
  // that bands and helper objects can parent their dialogs and message boxes to.
  platform::ui::Window* frame = platform::ui::CreateWindow(platform::ui::WindowSpec{});
  central_ = frame->widget();
  options.window = HandleOf(frame->handle());
  // A page that opens a window gets the browser of a complete new BrowserWindow, bands and helper
  // objects included.
  options.new_window = [this](const platform::browser::NewWindowInfo&) {
    BrowserWindow* window = app_.OpenWindow();
    return ComPtr<webengine::WebEngineBrowser>(window->browser());
  };
  // The browser exists before BuildChrome sets bands_, so a request without a container is
  // answered with E_FAIL.
  options.bars = [this](const platform::com::Guid& clsid,
                        platform::browser::BarVisibility visibility) {
    return bands_ ? bands_->ShowBar(clsid, visibility) : platform::com::E_FAIL;
  };
  // The page's window.close() closes the window as its close button would.
  options.close_requested = [this] { close(); };
  // Where and how big the page asked its window to be (window.open's features), on the screen.
  options.geometry_requested = [this](const QRect& page_area) {
    if (view_) ApplyRequestedGeometry(*this, *view_, page_area);
  };
  browser_ = webengine::WebEngineBrowser::Create(std::move(options));
  view_ = browser_->view();
  // Connected before any band, so that the window closes only after every band heard OnQuit.
  auto watcher = platform::com::MakeObject<QuitWatcher>(
      [this] { QTimer::singleShot(0, this, [this] { close(); }); });
  (void)browser_->Advise(watcher.get(), &quit_cookie_);
  BuildChrome();
  // Bands are loaded when the whole frame stands, because they may ask for the browser or their
  // bars as soon as they load.
  bands_->LoadRegisteredBands();
  LoadHelperObjects();
}

// Covers a window destroyed without a close event; after a normal close the call does nothing. The
// child widgets are deleted later, by the base class, so bands_ can still be used here.
BrowserWindow::~BrowserWindow() {
  TearDown();
}

void BrowserWindow::BuildChrome() {
  navigation_ = new NavigationBar(view_, this);
  addToolBar(navigation_);
  address_ = navigation_->address_bar();
  connect(address_, &QLineEdit::returnPressed, this, [this] { Go(address_->text()); });

  QWidget* central = central_;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bands_ = new BandContainer(ComPtr<platform::browser::WebBrowser>(browser_.get()), central);
  layout->addWidget(bands_);
  // The stretch of 1 gives the page the spare height; bands and find bar keep to what they need.
  layout->addWidget(view_, 1);
  find_bar_ = new FindBar(view_, central);
  layout->addWidget(find_bar_);
  setCentralWidget(central);

  search_pane_ = new SearchPane(
      app_.profile(), [this](const std::string& address) { Navigate(address); }, this);
  addDockWidget(Qt::LeftDockWidgetArea, search_pane_);
  connect(navigation_, &NavigationBar::SearchPressed, this, &BrowserWindow::ToggleSearchPane);
  // The button follows the pane's real visibility, so it is also right when the pane is closed by
  // its own title bar.
  connect(search_pane_, &QDockWidget::visibilityChanged, this,
          [this](bool shown) { navigation_->search()->setChecked(shown); });

  status_ = new WindowStatus(*this, *browser_);

  // With this policy Qt emits the signal connected next instead of letting the view show its own
  // menu.
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, &BrowserWindow::ShowContextMenu);
  connect(view_, &QWebEngineView::urlChanged, this,
          [this](const QUrl& url) { address_->setText(url.toString()); });
}

void BrowserWindow::ToggleSearchPane() {
  if (search_pane_) search_pane_->Toggle();
}

void BrowserWindow::LoadHelperObjects() {
  for (const auto& clsid : HelperObjects()) {
    ComPtr<platform::browser::band::ObjectWithSite> helper;
    platform::com::HRESULT hr = platform::com::CreateInstance(clsid, &helper);
    // hr holds the first failure of the two calls, so the one check below covers both.
    if (platform::com::Succeeded(hr)) hr = helper->SetSite(browser_.get());
    if (platform::com::Failed(hr)) {
      std::fprintf(stderr, "ostrin-browser: helper object %s skipped (0x%08X)\n",
                   platform::com::FormatGuid(clsid).c_str(), static_cast<unsigned>(hr));
      // The object exists but refused the site; passing null lets it drop what it may have kept of
      // the browser. If creation failed there is no object to tell.
      if (helper) (void)helper->SetSite(nullptr);
      continue;
    }
    helpers_.push_back(std::move(helper));
  }
}

// Tries the text as an address first, then as a search with the configured template; when neither
// gives an address, the page stays and the status shows why.
void BrowserWindow::Go(const QString& typed) {
  const std::string text = typed.toStdString();
  if (auto address = AddressFromInput(text)) {
    Navigate(*address);
  } else if (auto search = SearchAddress(AutoSearchTemplate(), text)) {
    Navigate(*search);
  } else {
    status_->ShowMessage("Not an address, and no search page is set");
  }
}

void BrowserWindow::Navigate(const std::string& address) {
  // The hook is taken out before it runs, so it runs once, and a Navigate called from within it
  // does not start it again.
  if (auto hook = std::exchange(before_next_navigate_, {})) hook();
  if (browser_) (void)browser_->Navigate(address, "");
}

void BrowserWindow::ShowContextMenu(const QPoint& position) {
  if (!view_) return;
  QWebEngineContextMenuRequest* request = view_->lastContextMenuRequest();
  QMenu* menu = view_->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName("PageContextMenu");
  if (request) {
    const std::string selection = request->selectedText().toStdString();
    // An invalid URL becomes an empty link, which counts below as a click beside any link.
    const std::string link =
        request->linkUrl().isValid() ? request->linkUrl().toString().toStdString() : "";
    bool separated = false;
    // The registry is read for each menu, so a newly added entry shows at the next click.
    for (const ContextMenuEntry& entry : ContextMenuEntries()) {
      const bool offered = EntryOffered(entry.contexts, !selection.empty(), !link.empty());
      const auto address = EntryPageAddress(entry.page, selection, link);
      if (!offered || !address) continue;
      // The separator waits for the first entry that is really added, so a menu without any gets
      // no stray line.
      if (!separated) menu->addSeparator();
      separated = true;
      // The address is copied into the action, since the loop's variable is gone when the user
      // picks the entry.
      menu->addAction(QString::fromStdString(entry.name),
                      [this, target = *address] { OpenEntryPage(*app_.OpenWindow(), target); });
    }
  }
  // popup() returns at once, which is why the menu has to delete itself on closing.
  menu->popup(view_->mapToGlobal(position));
}

void BrowserWindow::TearDown() {
  if (torn_down_) return;
  // Set before the calls below, so that a call that leads back here finds the work taken and
  // returns.
  torn_down_ = true;
  if (status_) status_->Detach();
  if (browser_) {
    (void)browser_->Quit();
    (void)browser_->Unadvise(quit_cookie_);
  }
  // Bands go after Quit, so they are still connected when OnQuit is sent.
  if (bands_) bands_->CloseBands();
  // Each helper loses its site before its reference is released, so one that lives on elsewhere no
  // longer holds this window's browser through it.
  for (auto& helper : helpers_) (void)helper->SetSite(nullptr);
  helpers_.clear();
}

// The add-ons are detached before the application hears of the closing. The event is accepted in
// every case, and WA_DeleteOnClose then frees the window.
void BrowserWindow::closeEvent(QCloseEvent* event) {
  TearDown();
  app_.WindowClosing(this);
  event->accept();
}

}  // namespace ostrin_browser
