#pragma once

#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

class QWebEngineProfile;

namespace platform::browser::webengine {

// A web engine browser shown inside a child window of the window system: the control a window
// places over part of itself to show a small page (a toolbar button's live content, a dialog's
// embedded page). The page starts on about:blank and never shows scroll bars.
struct HostedBrowser {
  ui::WindowHandle window = ui::WindowHandle::kNone;  // the host window; owned by its parent
  com::ComPtr<WebBrowser> browser;                    // null when nothing could be made
};

// Makes the host window as a visible child of `parent` at `rect` (parent's client coordinates)
// and the browser in it; the browser's view lives and dies with the host window. Windows made by
// the page (new windows) are refused. `profile` (default: the engine's default profile; for an
// application's own local pages, LocalPagesProfile()) must outlive the browser. GUI thread, with
// a running event loop for the page to load.
HostedBrowser CreateHostedBrowser(ui::Window& parent, const ui::Rect& rect,
                                  QWebEngineProfile* profile = nullptr);

}  // namespace platform::browser::webengine
