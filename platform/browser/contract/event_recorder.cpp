/*
 * Turns browser and page callbacks into Seen entries appended to an EventLog that the test also
 * holds, so it can count events and compare their order. Browser callbacks go through Add, and
 * page events are built up in Invoke. When both kinds of sink get the same log, their events share
 * one sequence. The log's cancel flags are read at each callback, so a test can change the answer
 * between two actions.
 */
#include "platform/browser/contract/event_recorder.h"

#include "platform/browser/browser_types.h"

namespace platform::browser::contract {

std::size_t EventLog::Count(std::int32_t dispid) const {
  std::size_t n = 0;
  for (const Seen& seen : events) n += seen.dispid == dispid ? 1 : 0;
  return n;
}

int EventLog::Find(std::int32_t dispid, std::size_t from) const {
  for (std::size_t i = from; i < events.size(); ++i) {
    if (events[i].dispid == dispid) return static_cast<int>(i);
  }
  return -1;
}

int EventLog::FindLast(std::int32_t dispid) const {
  // Counts down one above the index because the unsigned `i` could never drop below zero to end
  // the loop; an empty log falls through to -1.
  for (std::size_t i = events.size(); i > 0; --i) {
    if (events[i - 1].dispid == dispid) return static_cast<int>(i - 1);
  }
  return -1;
}

void BrowserEventRecorder::Add(std::int32_t dispid, WebBrowser* frame, std::string_view url) {
  log_->events.push_back({dispid, frame, std::string(url), "", 0, false, false});
  if (frame) log_->frames.emplace_back(frame);
}

void BrowserEventRecorder::DownloadComplete() {
  Add(dispid::kDownloadComplete, nullptr, "");
}

void BrowserEventRecorder::BeforeNavigate2(WebBrowser* frame, std::string_view url, bool* cancel) {
  Add(dispid::kBeforeNavigate2, frame, url);
  // Only ever sets `cancel`, so a refusal by an earlier sink stands.
  if (log_->cancel_navigation) *cancel = true;
}

void BrowserEventRecorder::NewWindow2(const NewWindowInfo& info, bool* cancel) {
  Add(dispid::kNewWindow2, nullptr, info.url);
  if (log_->cancel_new_windows) *cancel = true;
}

void BrowserEventRecorder::NavigateComplete2(WebBrowser* frame, std::string_view url) {
  Add(dispid::kNavigateComplete2, frame, url);
}

void BrowserEventRecorder::OnQuit() {
  Add(dispid::kOnQuit, nullptr, "");
}

void BrowserEventRecorder::DocumentComplete(WebBrowser* frame, std::string_view url) {
  Add(dispid::kDocumentComplete, frame, url);
}

void BrowserEventRecorder::StatusTextChange(std::string_view text) {
  Add(dispid::kStatusTextChange, nullptr, text);
}

com::HRESULT PageEventRecorder::Invoke(std::int32_t dispid, HtmlEventObject* event) {
  Seen seen;
  seen.dispid = dispid;
  com::ComPtr<HtmlElement> source;
  // A success code can come with no element, hence the second test; `detail` then stays empty and
  // the event is still recorded.
  if (com::Succeeded(event->GetSrcElement(&source)) && source) seen.detail = TagPath(source.get());
  (void)event->GetButton(&seen.button);
  (void)event->GetCtrlKey(&seen.ctrl);
  (void)event->GetShiftKey(&seen.shift);
  log_->events.push_back(std::move(seen));
  return com::S_OK;
}

std::string TagPath(HtmlElement* element) {
  std::string path;
  com::ComPtr<HtmlElement> at(element);
  while (at) {
    std::string tag;
    // A failed call ends the text in "<?", so a broken walk such as "SPAN<A<?" can't pass for a
    // complete path.
    if (com::Failed(at->GetTagName(&tag))) return path + "<?";
    path += (path.empty() ? "" : "<") + tag;
    com::ComPtr<HtmlElement> parent;
    if (com::Failed(at->GetParentElement(&parent))) return path + "<?";
    at = parent;
  }
  return path;
}

}  // namespace platform::browser::contract
