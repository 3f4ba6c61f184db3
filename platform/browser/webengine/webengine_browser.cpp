/*
 * Presents a web engine view and page through the WebBrowser interface. The constructor builds the
 * view, page and script runner; Connect then routes the page's signals to the browser's own
 * handlers, and status changes go out to the sinks through Post. Location, ready state and status
 * text are answered from recorded members, not by asking the page. Quit and the destructor both
 * cut the signals and retire the documents before they deal with the view.
 */
#include "platform/browser/webengine/webengine_browser.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/browser/make_as.h"
#include "platform/browser/webengine/engine_page.h"
#include "platform/browser/webengine/script_runner.h"
#include "platform/browser/webengine/webengine_document.h"

namespace platform::browser::webengine {

com::ComPtr<WebEngineBrowser> WebEngineBrowser::Create(Options options) {
  com::ComPtr<WebEngineBrowser> browser(new WebEngineBrowser(std::move(options)));
  browser->Connect();
  return browser;
}

WebEngineBrowser::WebEngineBrowser(Options options)
    : options_(std::move(options)), context_(std::make_unique<QObject>()) {
  if (!options_.profile) options_.profile = QWebEngineProfile::defaultProfile();
  view_ = new QWebEngineView();
  EnginePage::Hooks hooks;
  hooks.navigation = [this](const QUrl& url, bool main) { return OnNavigationRequest(url, main); };
  hooks.relay = [this](const RelayMessage& message) { OnRelay(message); };
  page_ = new EnginePage(options_.profile, std::move(hooks), view_);
  view_->setPage(page_);
  runner_ = std::make_shared<ScriptRunner>(page_);
}

WebEngineBrowser::~WebEngineBrowser() {
  // Connect's lambdas hold a bare this and have context_ as their receiver, so destroying it first
  // keeps them from running during the teardown.
  context_.reset();
  RetireDocuments();
  // Later, not now: the last reference may go inside one of the page's own callbacks.
  if (view_ && !view_->parent()) view_->deleteLater();
}

void WebEngineBrowser::Connect() {
  QObject* context = context_.get();
  QObject::connect(page_, &QWebEnginePage::urlChanged, context,
                   [this](const QUrl& url) { OnUrlChanged(url); });
  // A window opened into this page starts loading without asking for the navigation first.
  QObject::connect(page_, &QWebEnginePage::loadStarted, context, [this] {
    if (!loading_) BeginLoad();
  });
  QObject::connect(page_, &QWebEnginePage::loadFinished, context,
                   [this](bool ok) { OnLoadFinished(ok); });
  // Qt sends an empty address when the pointer leaves a link, which clears the status text.
  QObject::connect(page_, &QWebEnginePage::linkHovered, context,
                   [this](const QString& url) { SetStatusText(url.toStdString()); });
  QObject::connect(page_, &QWebEnginePage::newWindowRequested, context,
                   [this](QWebEngineNewWindowRequest& request) { OnNewWindowRequested(request); });
  ConnectWindowRequests();
}

// Null from Quit on, although the view itself lives until the event loop deletes it.
QWebEngineView* WebEngineBrowser::view() const {
  return quit_ ? nullptr : view_.data();
}

QWebEnginePage* WebEngineBrowser::page() const {
  return quit_ ? nullptr : page_.data();
}

// S_OK means the request was taken, not that a page loaded; _blank answers it even when the new
// window is refused or not made. Other frame names give E_INVALIDARG.
com::HRESULT WebEngineBrowser::Navigate(std::string_view url, std::string_view target_frame) {
  if (quit_ || !page_) return com::E_FAIL;
  const std::string address(url);
  if (target_frame == "_blank") {
    const NewWindowInfo info{address, NewWindowKind::kWindow};
    if (RaiseNewWindow2(info)) {
      if (auto window = MakeWindow(info)) (void)window->Navigate(address, "");
    }
    return com::S_OK;
  }
  if (!target_frame.empty()) return com::E_INVALIDARG;
  page_->load(QUrl(QString::fromStdString(address)));
  return com::S_OK;
}

com::HRESULT WebEngineBrowser::GetLocationURL(std::string* url) {
  if (!url) return com::E_POINTER;
  if (quit_) return com::E_FAIL;
  *url = location_;
  return com::S_OK;
}

// Without a live document, and after Quit, the answer is S_FALSE and a null pointer. S_FALSE
// counts as success in COM, so callers must test the pointer.
com::HRESULT WebEngineBrowser::GetDocument(com::ComPtr<HtmlDocument>* document) {
  if (!document) return com::E_POINTER;
  const bool present = !quit_ && top_ && top_->alive;
  *document = present ? MakeAs<HtmlDocument, WebEngineDocument>(top_) : nullptr;
  return present ? com::S_OK : com::S_FALSE;
}

com::HRESULT WebEngineBrowser::GetReadyState(ReadyState* state) {
  if (!state) return com::E_POINTER;
  if (quit_) return com::E_FAIL;
  *state = state_;
  return com::S_OK;
}

// Does not look at quit_, so the handle given at creation is still answered after Quit.
com::HRESULT WebEngineBrowser::GetHwnd(WindowHandle* window) {
  if (!window) return com::E_POINTER;
  *window = options_.window;
  return com::S_OK;
}

com::HRESULT WebEngineBrowser::PutStatusText(std::string_view text) {
  if (quit_) return com::E_FAIL;
  SetStatusText(std::string(text));
  return com::S_OK;
}

// The stored text changes at once and the event follows later, so GetStatusText may already answer
// text the sinks have not yet been told.
void WebEngineBrowser::SetStatusText(std::string text) {
  status_text_ = text;
  // From the event loop: a sink may set the status from inside another event.
  Post([text = std::move(text)](WebBrowserEvents& sink) { sink.StatusTextChange(text); });
}

com::HRESULT WebEngineBrowser::GetStatusText(std::string* text) {
  if (!text) return com::E_POINTER;
  *text = status_text_;
  return com::S_OK;
}

com::HRESULT WebEngineBrowser::ShowBrowserBar(const com::Guid& clsid, BarVisibility visibility) {
  if (quit_) return com::E_FAIL;
  return options_.bars ? options_.bars(clsid, visibility) : com::E_NOTIMPL;
}

com::HRESULT WebEngineBrowser::Quit() {
  if (quit_) return com::E_FAIL;
  // A sink may drop the last outside reference in OnQuit; this one keeps the object alive to the
  // end of the method.
  com::ComPtr<WebBrowser> keep(this);
  queue_.DrainNow();
  for (const auto& sink : sinks_.Snapshot()) sink->OnQuit();
  // Set only after the sinks have run: inside OnQuit they can still read the location, state and
  // document.
  quit_ = true;
  context_.reset();
  RetireDocuments();
  if (view_) view_->deleteLater();
  return com::S_OK;
}

com::HRESULT WebEngineBrowser::Advise(WebBrowserEvents* sink, std::uint32_t* cookie) {
  return sinks_.Advise(sink, cookie);
}

// Works after Quit as well, so a sink told of the quit can still unregister.
com::HRESULT WebEngineBrowser::Unadvise(std::uint32_t cookie) {
  return sinks_.Unadvise(cookie);
}

}  // namespace platform::browser::webengine
