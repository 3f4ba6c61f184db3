#pragma once

#include <string>
#include <string_view>

#include "platform/com/unknown.h"

namespace platform::browser {

class WebBrowser;

// Where the engine would have put a new window; informational only, the sink decides.
enum class NewWindowKind { kWindow, kTab, kBackgroundTab, kDialog };

// What is known of a window a page (or the host) wants to open, gathered before the window
// exists.
struct NewWindowInfo {
  std::string url;
  NewWindowKind kind = NewWindowKind::kWindow;
};

// The events of one browser window, in the order a page produces them:
//
//   BeforeNavigate2(top) -> NavigateComplete2(top) -> DownloadComplete
//     -> for each frame: [BeforeNavigate2(frame)] NavigateComplete2(frame) DocumentComplete(frame)
//     -> DocumentComplete(top)
//
// The first NavigateComplete2 after a top-level DocumentComplete is always the top-level one, and
// the top-level DocumentComplete comes after every frame's. `frame` is the browser object of the
// frame the event is about; for the top level it is the very browser the sink is connected to
// (the same object, so identity compares work). Frame objects answer GetDocument,
// GetLocationURL and GetReadyState.
//
// Threads: every call arrives on the browser's (GUI) thread. Re-entrancy: the browser has
// gathered everything it passes; a sink may call back into the browser and its documents from
// every event except NewWindow2 and BeforeNavigate2, which are answered synchronously inside the
// engine: there a sink may read only state it gathered earlier (its own flags, GetLocationURL),
// and document calls fail with E_FAIL rather than block.
class WebBrowserEvents : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("24DDC585-F3DF-4B03-92D5-2128A3A48BF3");

  virtual void DownloadComplete() = 0;
  // Setting *cancel stops the navigation. For a subframe the engine may not say which frame is
  // navigating; `frame` is then null. A javascript: address comes only for a javascript: link
  // the user follows (clicked, or Enter on it); a page script's own javascript: navigation (at
  // load, from a timer, from an element's handler) and a script's click on a link raise
  // nothing. The page stays, and *cancel need not stop the link's script.
  virtual void BeforeNavigate2(WebBrowser* frame, std::string_view url, bool* cancel) = 0;
  // Setting *cancel refuses the window: it is never created. A script's window.open has its
  // answer before this is asked (the engine, Qt WebEngine 6.4, decides only after the page holds
  // the new window's object): a refused window.open still gives the page a window object, which
  // the browser closes at once (its `closed` is true), never null.
  virtual void NewWindow2(const NewWindowInfo& info, bool* cancel) = 0;
  virtual void NavigateComplete2(WebBrowser* frame, std::string_view url) = 0;
  virtual void OnQuit() = 0;
  virtual void DocumentComplete(WebBrowser* frame, std::string_view url) = 0;
  // The status text was set: by PutStatusText (each call, even with the text it already had),
  // or by the pointer moving onto a link (its address) or off it (""). `text` is the new text,
  // as GetStatusText now answers it. Sinks that show no status need not listen.
  virtual void StatusTextChange(std::string_view text) { (void)text; }
};

}  // namespace platform::browser
