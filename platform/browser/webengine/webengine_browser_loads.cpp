// How the engine's reports become the contract's load events: the top level from the page's
// own signals, frames from the frame script's reports, and the top-level DocumentComplete only
// once the page has finished and its frames have completed.

#include <QTimer>

#include "platform/browser/element_snapshot.h"
#include "platform/browser/make_as.h"
#include "platform/browser/webengine/webengine_browser.h"

namespace platform::browser::webengine {
namespace {

// A page whose script never reports its load (an engine-made error or viewer page) completes
// this long after the engine says it finished.
constexpr int kLoadReportGraceMs = 500;

}  // namespace

void WebEngineBrowser::Post(std::function<void(WebBrowserEvents&)> event) {
  queue_.Post([this, event = std::move(event)] {
    com::ComPtr<WebBrowser> keep(this);
    for (const auto& sink : sinks_.Snapshot()) event(*sink);
  });
}

void WebEngineBrowser::RetireDocuments() {
  if (top_) top_->alive = false;
  for (auto& [path, frame] : frames_) {
    if (frame->document()) frame->document()->alive = false;
  }
}

bool WebEngineBrowser::OnNavigationRequest(const QUrl& url, bool main_frame) {
  if (quit_) return false;
  com::ComPtr<WebBrowser> keep(this);
  queue_.DrainNow();
  bool cancel = false;
  const std::string address = url.toString().toStdString();
  for (const auto& sink : sinks_.Snapshot()) {
    sink->BeforeNavigate2(main_frame ? this : nullptr, address, &cancel);
  }
  if (cancel || !main_frame) return !cancel;
  BeginLoad();
  return true;
}

void WebEngineBrowser::BeginLoad() {
  loading_ = true;
  committed_ = finished_ = top_loaded_ = false;
  ++load_generation_;
  state_ = ReadyState::kLoading;
}

void WebEngineBrowser::OnUrlChanged(const QUrl& url) {
  location_ = url.toString().toStdString();
  if (loading_ && !committed_) CommitTop(location_);
}

void WebEngineBrowser::CommitTop(const std::string& url) {
  RetireDocuments();
  frames_.clear();
  top_ = std::make_shared<DocumentState>(runner_, "", url);
  committed_ = true;
  location_ = url;
  Post([this, url](WebBrowserEvents& sink) { sink.NavigateComplete2(this, url); });
  Post([](WebBrowserEvents& sink) { sink.DownloadComplete(); });
}

void WebEngineBrowser::OnRelay(const RelayMessage& message) {
  using Kind = RelayMessage::Kind;
  switch (message.kind) {
    case Kind::kCreated:
      if (message.frame.empty()) {
        if (loading_ && !committed_) CommitTop(message.url);
      } else {
        FrameCreated(message);
      }
      break;
    case Kind::kReady:
      if (message.frame.empty() && loading_ && committed_) state_ = ReadyState::kInteractive;
      break;
    case Kind::kLoad:
      CompleteBlankFrames(message.blank_frames);
      if (message.frame.empty()) {
        top_loaded_ = true;
        MaybeCompleteTop(false);
      } else {
        FrameLoaded(message.frame, message.url);
      }
      break;
    case Kind::kScriptLink:
      FollowedScriptLink(message);
      break;
    default:
      DeliverPageEvent(message);
      break;
  }
}

void WebEngineBrowser::FollowedScriptLink(const RelayMessage& message) {
  if (!DocumentOf(message.frame)) return;
  com::ComPtr<WebBrowser> frame(this);
  if (!message.frame.empty()) {
    auto it = frames_.find(message.frame);
    frame = it == frames_.end() ? nullptr : com::ComPtr<WebBrowser>(it->second.get());
  }
  // Reported after the click: the script runs whatever the sinks answer.
  Post([frame, url = message.url](WebBrowserEvents& sink) {
    bool cancel = false;
    sink.BeforeNavigate2(frame.get(), url, &cancel);
  });
}

void WebEngineBrowser::FrameCreated(const RelayMessage& message) {
  if (loading_ && !committed_) CommitTop(location_);
  com::ComPtr<WebEngineFrame>& frame = frames_[message.frame];
  if (!frame) frame = com::MakeObject<WebEngineFrame>();
  frame->SetDocument(std::make_shared<DocumentState>(runner_, message.frame, message.url));
  com::ComPtr<WebBrowser> identity(frame.get());
  Post([identity, url = message.url](WebBrowserEvents& sink) {
    sink.NavigateComplete2(identity.get(), url);
  });
}

void WebEngineBrowser::FrameLoaded(const std::string& path, const std::string& url) {
  auto it = frames_.find(path);
  if (it == frames_.end() || it->second->ready_state() == ReadyState::kComplete) return;
  it->second->set_ready_state(ReadyState::kComplete);
  com::ComPtr<WebBrowser> identity(it->second.get());
  Post([identity, url](WebBrowserEvents& sink) { sink.DocumentComplete(identity.get(), url); });
}

void WebEngineBrowser::CompleteBlankFrames(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (frames_.count(path)) continue;
    RelayMessage created;
    created.frame = path;
    created.url = "about:blank";
    FrameCreated(created);
    FrameLoaded(path, created.url);
  }
}

void WebEngineBrowser::OnLoadFinished(bool ok) {
  if (!loading_) return;
  finished_ = true;
  if (!committed_ && !ok) {
    // Refused or abandoned before anything was shown (a cancelled BeforeNavigate2, a download,
    // a load the engine dropped for another): the page that was there stays. With none there,
    // the engine keeps its empty page and has nothing loading, which is complete too; anything
    // else would keep whoever waits for the load to end waiting for ever.
    loading_ = false;
    state_ = ReadyState::kComplete;
    return;
  }
  if (!committed_) CommitTop(page_ ? page_->url().toString().toStdString() : location_);
  // The engine runs no injected script in about:blank, so no load report is coming: the engine's
  // word is all there is (a band leaving its page as its window closes waits for exactly this).
  const bool blank = top_ && top_->url == "about:blank";
  if (top_loaded_ || !ok || blank) {
    MaybeCompleteTop(!ok || blank);
    return;
  }
  const int generation = load_generation_;
  QTimer::singleShot(kLoadReportGraceMs, context_.get(), [this, generation] {
    if (generation == load_generation_) MaybeCompleteTop(true);
  });
}

void WebEngineBrowser::MaybeCompleteTop(bool force) {
  if (!loading_ || !committed_ || !finished_ || !(top_loaded_ || force)) return;
  loading_ = false;
  // Frames that never reported their load (stopped, or their script did not run) still
  // complete before the top level does.
  for (auto& [path, frame] : frames_) FrameLoaded(path, frame->document()->url);
  // Complete from now on, even for code that polls the state while the queue waits behind it
  // (a sink that navigates and waits for the page).
  state_ = ReadyState::kComplete;
  const std::string url = top_ ? top_->url : location_;
  Post([this, url](WebBrowserEvents& sink) { sink.DocumentComplete(this, url); });
}

std::shared_ptr<DocumentState> WebEngineBrowser::DocumentOf(const std::string& frame) const {
  if (frame.empty()) return top_;
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : it->second->document();
}

void WebEngineBrowser::DeliverPageEvent(const RelayMessage& message) {
  std::shared_ptr<DocumentState> document = DocumentOf(message.frame);
  if (!document) return;
  const bool click = message.kind == RelayMessage::Kind::kClick;
  const std::int32_t dispid = click                                            ? dispid::kClick
                              : message.kind == RelayMessage::Kind::kMouseDown ? dispid::kMouseDown
                                                                               : dispid::kMouseMove;
  const int handle = message.handle;
  com::ComPtr<HtmlEventObject> event = MakeAs<HtmlEventObject, EventObject>(message.facts);
  queue_.Post([document, dispid, event, click, handle] {
    if (!document->alive) return;
    if (click) {
      const auto sinks = document->click_sinks[handle];
      for (const auto& sink : sinks) sink->Invoke(dispid, event.get());
      return;
    }
    for (const auto& sink : document->document_sinks.Snapshot()) sink->Invoke(dispid, event.get());
    for (const auto& sink : document->window_sinks.Snapshot()) sink->Invoke(dispid, event.get());
  });
}

}  // namespace platform::browser::webengine
