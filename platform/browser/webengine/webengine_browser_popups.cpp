// New windows: the engine never makes one itself (the page's createWindow answers null); each
// request is put to the sinks as NewWindow2 while it is still pending, and only an accepted
// request gets a window, the host's, into which the engine opens it.

#include <QWebEngineNewWindowRequest>

#include "platform/browser/webengine/engine_page.h"
#include "platform/browser/webengine/script_runner.h"
#include "platform/browser/webengine/webengine_browser.h"

namespace platform::browser::webengine {
namespace {

NewWindowKind KindOf(QWebEngineNewWindowRequest::DestinationType destination) {
  switch (destination) {
    case QWebEngineNewWindowRequest::InNewTab:
      return NewWindowKind::kTab;
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
      return NewWindowKind::kBackgroundTab;
    case QWebEngineNewWindowRequest::InNewDialog:
      return NewWindowKind::kDialog;
    default:
      return NewWindowKind::kWindow;
  }
}

}  // namespace

bool WebEngineBrowser::RaiseNewWindow2(const NewWindowInfo& info) {
  com::ComPtr<WebBrowser> keep(this);
  // The mouse-down that caused the request must reach the sinks before they decide.
  queue_.DrainNow();
  bool cancel = false;
  for (const auto& sink : sinks_.Snapshot()) sink->NewWindow2(info, &cancel);
  return !cancel;
}

com::ComPtr<WebEngineBrowser> WebEngineBrowser::MakeWindow(const NewWindowInfo& info) {
  return options_.new_window ? options_.new_window(info) : nullptr;
}

void WebEngineBrowser::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  if (quit_) return;
  EngineCallbackScope scope;
  const NewWindowInfo info{request.requestedUrl().toString().toStdString(),
                           KindOf(request.destination())};
  if (!RaiseNewWindow2(info)) return;
  com::ComPtr<WebEngineBrowser> window = MakeWindow(info);
  if (window && window->page()) request.openIn(window->page());
}

}  // namespace platform::browser::webengine
