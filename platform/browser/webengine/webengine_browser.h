#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

#include "platform/browser/sink_list.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/browser/webengine/document_state.h"
#include "platform/browser/webengine/engine_page.h"
#include "platform/browser/webengine/event_queue.h"
#include "platform/browser/webengine/relay_message.h"
#include "platform/browser/webengine/webengine_frame.h"
#include "platform/com/object.h"

class QWebEngineNewWindowRequest;
class QWebEngineProfile;
#include <QWebEngineView>

namespace platform::browser::webengine {

// The real browser of one window, on the web engine.
//
// Ownership: the browser makes its view; the host places it (re-parenting it makes the host's
// widget the owner; a view that still has no parent is deleted, from the event loop, after the
// browser). Quit deletes the view the same way. The profile (default: the engine's default
// profile) must outlive the browser.
//
// Threads: the GUI thread, with a running event loop; events reach sinks from that loop.
//
// Ready state: the engine advances a load only while the event loop runs; a caller that polls
// the state runs the loop between reads (platform::ui::ProcessPendingMessages). After the engine
// drops or refuses a load before anything was shown, the state is complete (the engine's empty
// page), never left waiting.
//
// Events: BeforeNavigate2 and NewWindow2 are raised synchronously inside the engine's request
// (so their answer counts); document calls fail with E_FAIL there. Every other event, page
// events included, is delivered from the event loop, in order; events waiting when a
// synchronous one is raised are delivered first, so a click's mouse-down always precedes the
// NewWindow2 it causes.
//
// What the engine does not tell: the frame of a subframe's BeforeNavigate2 (null); content of
// frames from another origin (E_ACCESSDENIED; their events still arrive); frames that stay on
// about:blank are reported complete when their parent loads. A page's own window.status never
// reaches the status text; link hovering does.
//
// javascript: addresses: the engine asks about none of them. The frame script reports a
// javascript: link the user follows (a trusted click: the mouse, or Enter on the focused link),
// and that becomes a BeforeNavigate2 from the event loop, after the click and before any window
// its script asks for; setting *cancel there does not stop the script.
class WebEngineBrowser : public com::Object<WebBrowser> {
 public:
  using NewWindowFactory = std::function<com::ComPtr<WebEngineBrowser>(const NewWindowInfo&)>;
  using BarHost = std::function<com::HRESULT(const com::Guid& clsid, BarVisibility visibility)>;
  struct Options {
    QWebEngineProfile* profile = nullptr;
    WindowHandle window = WindowHandle::kNone;
    // Makes the browser for an accepted new window (the host's new window); without one, or
    // when it answers null, the window is dropped.
    NewWindowFactory new_window;
    BarHost bars;
    // The page asked to close its window (window.close(), which the engine allows for windows
    // that a script opened and for pages with no history): called from the event loop. Without
    // one the request is ignored, as for a browser hosted inside another window.
    std::function<void()> close_requested;
    // The page asked for its window's place and size (window.open features for a window opened
    // into this browser, window.moveTo and resizeTo): the page area's top left in screen
    // coordinates and its size. Called from the event loop; without one the request is ignored.
    std::function<void(const QRect& page_area)> geometry_requested;
  };

  static com::ComPtr<WebEngineBrowser> Create(Options options);
  ~WebEngineBrowser() override;

  // Null after Quit.
  QWebEngineView* view() const;
  QWebEnginePage* page() const;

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

 private:
  explicit WebEngineBrowser(Options options);
  void Connect();
  void SetStatusText(std::string text);

  // Loads (webengine_browser_loads.cpp).
  bool OnNavigationRequest(const QUrl& url, bool main_frame);
  void BeginLoad();
  void OnRelay(const RelayMessage& message);
  void OnUrlChanged(const QUrl& url);
  void OnLoadFinished(bool ok);
  void CommitTop(const std::string& url);
  void FrameCreated(const RelayMessage& message);
  void FrameLoaded(const std::string& frame, const std::string& url);
  void CompleteBlankFrames(const std::vector<std::string>& paths);
  void MaybeCompleteTop(bool force);
  void DeliverPageEvent(const RelayMessage& message);
  void FollowedScriptLink(const RelayMessage& message);
  std::shared_ptr<DocumentState> DocumentOf(const std::string& frame) const;
  void Post(std::function<void(WebBrowserEvents&)> event);
  void RetireDocuments();

  // The page's requests about its own window (webengine_browser_windows.cpp).
  void ConnectWindowRequests();

  // New windows (webengine_browser_popups.cpp).
  void OnNewWindowRequested(QWebEngineNewWindowRequest& request);
  bool RaiseNewWindow2(const NewWindowInfo& info);
  com::ComPtr<WebEngineBrowser> MakeWindow(const NewWindowInfo& info);

  Options options_;
  std::unique_ptr<QObject> context_;  // owns the signal connections
  QPointer<QWebEngineView> view_;
  QPointer<EnginePage> page_;
  std::shared_ptr<ScriptRunner> runner_;
  EventQueue queue_;
  SinkList<WebBrowserEvents> sinks_;

  std::shared_ptr<DocumentState> top_;
  std::map<std::string, com::ComPtr<WebEngineFrame>> frames_;
  std::string location_;
  std::string status_text_;
  ReadyState state_ = ReadyState::kUninitialized;
  bool quit_ = false;
  // The top-level load in progress.
  bool loading_ = false;
  bool committed_ = false;
  bool finished_ = false;
  bool top_loaded_ = false;
  int load_generation_ = 0;
};

}  // namespace platform::browser::webengine
