#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser/html_element.h"
#include "platform/browser/html_event.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"

namespace platform::browser::contract {

// One event as the test saw it. `frame` is compared for identity only, never called later.
struct Seen {
  std::int32_t dispid = 0;
  const WebBrowser* frame = nullptr;
  std::string url;
  std::string detail;  // mouse events: the tag path of the source element, "SPAN<A<P<BODY<HTML"
  std::int32_t button = 0;
  bool ctrl = false;
  bool shift = false;
};

// What browser and page sinks of one test write into, in arrival order.
struct EventLog {
  std::vector<Seen> events;
  // Frames seen in NavigateComplete2/DocumentComplete, held so identities stay unique.
  std::vector<com::ComPtr<WebBrowser>> frames;
  bool cancel_new_windows = false;
  bool cancel_navigation = false;
  std::size_t Count(std::int32_t dispid) const;
  // Index of the first event with `dispid` at or after `from`; -1 when none.
  int Find(std::int32_t dispid, std::size_t from = 0) const;
  int FindLast(std::int32_t dispid) const;
};

class BrowserEventRecorder : public com::Object<WebBrowserEvents> {
 public:
  explicit BrowserEventRecorder(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}

  void DownloadComplete() override;
  void BeforeNavigate2(WebBrowser* frame, std::string_view url, bool* cancel) override;
  void NewWindow2(const NewWindowInfo& info, bool* cancel) override;
  void NavigateComplete2(WebBrowser* frame, std::string_view url) override;
  void OnQuit() override;
  void DocumentComplete(WebBrowser* frame, std::string_view url) override;
  // Recorded with the text as `url`.
  void StatusTextChange(std::string_view text) override;

 private:
  void Add(std::int32_t dispid, WebBrowser* frame, std::string_view url);
  std::shared_ptr<EventLog> log_;
};

class PageEventRecorder : public com::Object<HtmlEventSink> {
 public:
  explicit PageEventRecorder(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  com::HRESULT Invoke(std::int32_t dispid, HtmlEventObject* event) override;

 private:
  std::shared_ptr<EventLog> log_;
};

// "SPAN<A<P<BODY<HTML": the element and its parents, walked through GetParentElement.
std::string TagPath(HtmlElement* element);

}  // namespace platform::browser::contract
