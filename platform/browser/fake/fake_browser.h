#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser/element_snapshot.h"
#include "platform/browser/fake/fake_dom.h"
#include "platform/browser/fake/fake_frame.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/browser/sink_list.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"

namespace platform::browser::fake {

// A browser window whose pages come from a FakeWeb and whose page is driven by the test: it
// raises the same events in the same order as the real browser, synchronously (a navigation
// has produced all its events when Navigate returns; a navigation asked for from inside an event
// runs after the current one). Frames (IFRAME and FRAME elements) are loaded as documents of
// their own, up to four levels deep; their paths are "0", "1", "1/0", ... in document order.
//
// Threads: one thread, the test's.
class FakeBrowser : public com::Object<WebBrowser> {
 public:
  using NewWindowFactory = std::function<com::ComPtr<FakeBrowser>(const NewWindowInfo&)>;
  using BarHost = std::function<com::HRESULT(const com::Guid& clsid, BarVisibility visibility)>;
  struct Options {
    std::shared_ptr<const FakeWeb> web;
    WindowHandle window = WindowHandle::kNone;
    // Makes the browser of an accepted new window; without one the fake makes a plain one.
    NewWindowFactory new_window;
    BarHost bars;
  };
  struct MouseInput {
    std::int32_t button = 1;
    bool ctrl = false;
    bool shift = false;
  };

  explicit FakeBrowser(Options options);

  com::HRESULT Navigate(std::string_view url, std::string_view target_frame) override;
  com::HRESULT GetLocationURL(std::string* url) override;
  com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) override;
  com::HRESULT GetReadyState(ReadyState* state) override;
  com::HRESULT GetHwnd(WindowHandle* window) override;
  com::HRESULT PutStatusText(std::string_view text) override;
  com::HRESULT GetStatusText(std::string* text) override;
  com::HRESULT ShowBrowserBar(const com::Guid& clsid, BarVisibility visibility) override;
  com::HRESULT Quit() override;
  com::HRESULT Advise(WebBrowserEvents* sink, std::uint32_t* cookie) override;
  com::HRESULT Unadvise(std::uint32_t cookie) override;

  // The page as a user and its scripts would drive it. `frame` is a frame path ("" = top),
  // `element_id` the id of the element acted on; E_INVALIDARG when either does not exist.
  //
  // Mouse-down on the element: the document's and window's sinks hear it.
  com::HRESULT MouseDown(std::string_view frame, std::string_view element_id, MouseInput input);
  com::HRESULT MouseMove(std::string_view frame, std::string_view element_id);
  // Mouse-down, then click (element click sinks, innermost first), then the link's default
  // action: a link with target "_blank" asks for a new window (NewWindow2 decides), a
  // "javascript:" link raises BeforeNavigate2 only, another link of the top document navigates
  // the top page (links inside frames do not navigate).
  com::HRESULT Click(std::string_view frame, std::string_view element_id, MouseInput input);
  // Enter on the focused element: as a click without the mouse-down (click sinks, then the
  // enclosing link's default action).
  com::HRESULT PressEnter(std::string_view frame, std::string_view element_id);
  // The page's own script setting its location: a javascript: address runs in the page and
  // raises nothing, any other navigates the top page.
  com::HRESULT ScriptNavigate(std::string_view url);
  // A script's window.open(url): NewWindow2 decides, nothing precedes it. The script gets a
  // window object either way, as from the engine: a refused window's is closed at once.
  com::HRESULT ScriptOpenWindow(std::string_view url);
  // What the last ScriptOpenWindow gave the script: "none" before any, "open" or "closed".
  std::string script_window_state() const { return script_window_state_; }
  // The pointer over a link (address) or leaving it ("").
  void HoverLink(std::string_view url) { SetStatusText(url); }

  // The browser of a frame ("" = this browser), null when there is no such frame.
  com::ComPtr<WebBrowser> Frame(std::string_view path);
  const std::vector<com::ComPtr<FakeBrowser>>& opened_windows() const { return opened_; }
  bool has_quit() const { return quit_; }

 private:
  void RunNavigation(const std::string& url);
  void SetStatusText(std::string_view text);
  void LoadFrames(const std::shared_ptr<DomState>& parent, const std::string& parent_path,
                  int depth);
  com::HRESULT RequestWindow(NewWindowInfo info);
  std::shared_ptr<DomState> DomOf(std::string_view frame);
  com::HRESULT Fire(std::string_view frame, std::string_view element_id, EventFacts facts,
                    xmlNode** node);
  void Activate(std::string_view frame, xmlNode* node, const MouseInput& input);
  void DefaultAction(const std::shared_ptr<DomState>& dom, xmlNode* node, const MouseInput& input,
                     bool top);
  void ForEachSink(const std::function<void(WebBrowserEvents&)>& call);

  Options options_;
  SinkList<WebBrowserEvents> sinks_;
  std::shared_ptr<DomState> dom_;
  std::map<std::string, com::ComPtr<FakeFrame>, std::less<>> frames_;
  std::deque<std::string> pending_;
  bool navigating_ = false;
  bool quit_ = false;
  std::string location_;
  ReadyState state_ = ReadyState::kUninitialized;
  std::string status_text_;
  std::vector<com::ComPtr<FakeBrowser>> opened_;
  std::string script_window_state_ = "none";
};

}  // namespace platform::browser::fake
