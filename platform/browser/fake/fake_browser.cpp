/*
 * Plays a browser in memory: it fetches pages from a FakeWeb, parses them into DomState trees and
 * tells the advised sinks about each step synchronously, before the triggering call returns.
 * Navigate queues addresses and RunNavigation loads them one at a time, with LoadFrames filling in
 * the frames below the page. Simulated input enters through Fire and Activate, reaches page sinks
 * first and may then follow a link through DefaultAction. New windows, whether asked for by
 * address, link or script, pass through RequestWindow, where a sink can refuse them.
 */
#include "platform/browser/fake/fake_browser.h"

#include "platform/base/text.h"
#include "platform/browser/element_snapshot.h"
#include "platform/browser/fake/fake_document.h"
#include "platform/browser/make_as.h"

namespace platform::browser::fake {
namespace {

// Bounds the recursion for pages that frame themselves: depths 0 to 3 load their frames, so the
// longest frame path has four parts, as in "0/0/0/0".
constexpr int kMaxFrameDepth = 4;

bool IsFrameElement(const xmlNode* node) {
  const std::string tag = TagOf(node);
  return tag == "IFRAME" || tag == "FRAME";
}

void CollectFrames(xmlNode* node, std::vector<xmlNode*>* out) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (IsFrameElement(node)) {
      // Markup inside a frame element is not searched, so it adds no frames. The order found here
      // is document order, which gives the frames their numbers.
      out->push_back(node);
    } else {
      CollectFrames(node->children, out);
    }
  }
}

// Copies the element and its ancestors, nearest first, the order SnapshotElement relies on for
// parents. The walk ends at the document node, which is not an element.
std::vector<ElementFacts> PathOf(const xmlNode* node) {
  std::vector<ElementFacts> path;
  for (; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
    ElementFacts facts{TagOf(node), {}};
    for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
      const char* name = reinterpret_cast<const char*>(attr->name);
      facts.attributes.emplace_back(name, AttributeOf(node, name));
    }
    path.push_back(std::move(facts));
  }
  return path;
}

// The node itself counts. An A without an href is passed over, so the search goes on to a link
// further out.
xmlNode* EnclosingLink(xmlNode* node) {
  for (; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
    const std::string tag = TagOf(node);
    bool has_href = false;
    AttributeOf(node, "href", &has_href);
    if ((tag == "A" || tag == "AREA") && has_href) return node;
  }
  return nullptr;
}

NewWindowKind KindOf(const FakeBrowser::MouseInput& input) {
  // Ctrl is tested first, so Ctrl and Shift together give a background tab.
  if (input.ctrl) return NewWindowKind::kBackgroundTab;
  if (input.shift) return NewWindowKind::kWindow;
  return NewWindowKind::kTab;
}

}  // namespace

FakeBrowser::FakeBrowser(Options options) : options_(std::move(options)) {
  if (!options_.web) options_.web = std::make_shared<FakeWeb>();
}

com::HRESULT FakeBrowser::Navigate(std::string_view url, std::string_view target_frame) {
  if (quit_) return com::E_FAIL;
  // A window request skips the queue below and is carried out at once, even in the middle of a
  // navigation.
  if (target_frame == "_blank") {
    // Refused or not, the request itself succeeded.
    (void)RequestWindow({std::string(url)});
    return com::S_OK;
  }
  if (!target_frame.empty()) return com::E_INVALIDARG;
  pending_.emplace_back(url);
  // A sink may call Navigate from inside an event. Its address is only queued and the outer loop
  // runs it later: if "b" is asked for during BeforeNavigate2 of "a", "a" still sends its
  // DocumentComplete before "b" starts. This keeps `dom_` and `frames_` from being replaced while
  // LoadFrames is working on them.
  if (navigating_) return com::S_OK;
  navigating_ = true;
  while (!pending_.empty()) {
    const std::string next = std::move(pending_.front());
    pending_.pop_front();
    RunNavigation(next);
  }
  navigating_ = false;
  return com::S_OK;
}

void FakeBrowser::ForEachSink(const std::function<void(WebBrowserEvents&)>& call) {
  for (const auto& sink : sinks_.Snapshot()) call(*sink);
}

void FakeBrowser::RunNavigation(const std::string& url) {
  bool cancel = false;
  ForEachSink([&](WebBrowserEvents& s) { s.BeforeNavigate2(this, url, &cancel); });
  // Stopping here leaves the old page, its address and its ready state as they were. A javascript:
  // address is thus announced by BeforeNavigate2 and nothing more.
  if (cancel || StartsWithIgnoreCase(url, "javascript:")) return;
  // Marks the old page and its frames as left before letting go of them; DefaultAction checks this
  // mark after the click sinks have run.
  if (dom_) dom_->alive = false;
  for (auto& [path, frame] : frames_) frame->dom()->alive = false;
  frames_.clear();
  // An address the web doesn't know becomes an empty HTML page, so the navigation still completes
  // with all its events.
  const FakePage page = options_.web->Fetch(url).value_or(FakePage{"text/html", ""});
  dom_ = std::make_shared<DomState>(url, page.content_type, page.body);
  location_ = url;
  state_ = ReadyState::kLoading;
  ForEachSink([&](WebBrowserEvents& s) { s.NavigateComplete2(this, url); });
  ForEachSink([&](WebBrowserEvents& s) { s.DownloadComplete(); });
  // Frames load fully before the page is complete, so the page's own DocumentComplete comes after
  // those of its frames. The state changes before that event, so a sink that asks for it sees
  // kComplete.
  LoadFrames(dom_, "", 0);
  state_ = ReadyState::kComplete;
  ForEachSink([&](WebBrowserEvents& s) { s.DocumentComplete(this, url); });
}

void FakeBrowser::LoadFrames(const std::shared_ptr<DomState>& parent,
                             const std::string& parent_path, int depth) {
  if (depth >= kMaxFrameDepth) return;
  std::vector<xmlNode*> elements;
  CollectFrames(parent->Root(), &elements);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Numbers count from zero within each parent: the second frame inside the page's first frame
    // is "0/1".
    const std::string path =
        parent_path.empty() ? std::to_string(i) : parent_path + "/" + std::to_string(i);
    const std::string src = AttributeOf(elements[i], "src");
    std::string url = src.empty() ? "about:blank" : FakeWeb::Resolve(parent->url(), src);
    com::ComPtr<FakeFrame> frame = com::MakeObject<FakeFrame>();
    frames_[path] = frame;
    bool cancel = false;
    ForEachSink([&](WebBrowserEvents& s) { s.BeforeNavigate2(frame.get(), url, &cancel); });
    // Unlike a refused page, a refused frame still loads, with about:blank in place of its
    // address, and sends the remaining events.
    if (cancel) url = "about:blank";
    const FakePage page = options_.web->Fetch(url).value_or(FakePage{"text/html", ""});
    frame->SetDocument(std::make_shared<DomState>(url, page.content_type, page.body),
                       ReadyState::kLoading);
    ForEachSink([&](WebBrowserEvents& s) { s.NavigateComplete2(frame.get(), url); });
    LoadFrames(frame->dom(), path, depth + 1);
    frame->set_ready_state(ReadyState::kComplete);
    ForEachSink([&](WebBrowserEvents& s) { s.DocumentComplete(frame.get(), url); });
  }
}

// Returns S_FALSE when a sink refuses and E_FAIL when the factory supplies no window. With no
// sinks advised nothing can refuse, so the window opens.
com::HRESULT FakeBrowser::RequestWindow(NewWindowInfo info) {
  bool cancel = false;
  ForEachSink([&](WebBrowserEvents& s) { s.NewWindow2(info, &cancel); });
  if (cancel) return com::S_FALSE;
  com::ComPtr<FakeBrowser> window =
      options_.new_window ? options_.new_window(info)
                          : com::MakeObject<FakeBrowser>(Options{options_.web, {}, {}, {}});
  if (!window) return com::E_FAIL;
  // Listed before it navigates, so the window already counts as opened while its first page loads.
  opened_.push_back(window);
  return window->Navigate(info.url, "");
}

com::HRESULT FakeBrowser::GetLocationURL(std::string* url) {
  if (!url) return com::E_POINTER;
  if (quit_) return com::E_FAIL;
  *url = location_;
  return com::S_OK;
}

com::HRESULT FakeBrowser::GetDocument(com::ComPtr<HtmlDocument>* document) {
  if (!document) return com::E_POINTER;
  *document = dom_ && !quit_ ? MakeAs<HtmlDocument, FakeDocument>(dom_) : nullptr;
  // Null with S_FALSE both before a first page has loaded and after Quit, where GetLocationURL and
  // GetReadyState fail instead.
  return *document ? com::S_OK : com::S_FALSE;
}

com::HRESULT FakeBrowser::GetReadyState(ReadyState* state) {
  if (!state) return com::E_POINTER;
  if (quit_) return com::E_FAIL;
  *state = state_;
  return com::S_OK;
}

com::HRESULT FakeBrowser::GetHwnd(WindowHandle* window) {
  if (!window) return com::E_POINTER;
  *window = options_.window;
  return com::S_OK;
}

com::HRESULT FakeBrowser::PutStatusText(std::string_view text) {
  if (quit_) return com::E_FAIL;
  SetStatusText(text);
  return com::S_OK;
}

void FakeBrowser::SetStatusText(std::string_view text) {
  status_text_ = std::string(text);
  ForEachSink([&](WebBrowserEvents& s) { s.StatusTextChange(status_text_); });
}

com::HRESULT FakeBrowser::GetStatusText(std::string* text) {
  if (!text) return com::E_POINTER;
  *text = status_text_;
  return com::S_OK;
}

com::HRESULT FakeBrowser::ShowBrowserBar(const com::Guid& clsid, BarVisibility visibility) {
  if (quit_) return com::E_FAIL;
  return options_.bars ? options_.bars(clsid, visibility) : com::E_NOTIMPL;
}

com::HRESULT FakeBrowser::Quit() {
  if (quit_) return com::E_FAIL;
  // Sinks hear OnQuit while the browser still answers; once `quit_` is set, calls such as Navigate
  // and GetReadyState return E_FAIL.
  ForEachSink([](WebBrowserEvents& s) { s.OnQuit(); });
  quit_ = true;
  if (dom_) dom_->alive = false;
  for (auto& [path, frame] : frames_) frame->dom()->alive = false;
  return com::S_OK;
}

com::HRESULT FakeBrowser::Advise(WebBrowserEvents* sink, std::uint32_t* cookie) {
  return sinks_.Advise(sink, cookie);
}

com::HRESULT FakeBrowser::Unadvise(std::uint32_t cookie) {
  return sinks_.Unadvise(cookie);
}

// The empty path means the browser itself; a path no frame has gives null.
com::ComPtr<WebBrowser> FakeBrowser::Frame(std::string_view path) {
  if (path.empty()) return com::ComPtr<WebBrowser>(this);
  auto it = frames_.find(path);
  return it == frames_.end() ? nullptr : com::ComPtr<WebBrowser>(it->second.get());
}

std::shared_ptr<DomState> FakeBrowser::DomOf(std::string_view frame) {
  if (frame.empty()) return dom_;
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : it->second->dom();
}

// Sends one mouse event to the document's sinks and then to the window's. An unknown frame or
// element gives E_INVALIDARG and leaves `node` untouched.
com::HRESULT FakeBrowser::Fire(std::string_view frame, std::string_view element_id,
                               EventFacts facts, xmlNode** node) {
  std::shared_ptr<DomState> dom = DomOf(frame);
  xmlNode* element = dom ? dom->ElementById(element_id) : nullptr;
  if (!element) return com::E_INVALIDARG;
  facts.path = PathOf(element);
  // Every type but "mousedown" goes out as a mouse move; clicks are sent by Activate.
  const std::int32_t dispid = facts.type == "mousedown" ? dispid::kMouseDown : dispid::kMouseMove;
  com::ComPtr<HtmlEventObject> event = MakeAs<HtmlEventObject, EventObject>(std::move(facts));
  for (const auto& sink : dom->document_sinks().Snapshot()) sink->Invoke(dispid, event.get());
  for (const auto& sink : dom->window_sinks().Snapshot()) sink->Invoke(dispid, event.get());
  if (node) *node = element;
  return com::S_OK;
}

com::HRESULT FakeBrowser::MouseDown(std::string_view frame, std::string_view element_id,
                                    MouseInput input) {
  return Fire(frame, element_id, {"mousedown", input.button, input.ctrl, input.shift, {}}, nullptr);
}

com::HRESULT FakeBrowser::MouseMove(std::string_view frame, std::string_view element_id) {
  return Fire(frame, element_id, {"mousemove", 0, false, false, {}}, nullptr);
}

com::HRESULT FakeBrowser::Click(std::string_view frame, std::string_view element_id,
                                MouseInput input) {
  xmlNode* node = nullptr;
  const com::HRESULT hr =
      Fire(frame, element_id, {"mousedown", input.button, input.ctrl, input.shift, {}}, &node);
  if (com::Failed(hr)) return hr;
  Activate(frame, node, input);
  return com::S_OK;
}

com::HRESULT FakeBrowser::PressEnter(std::string_view frame, std::string_view element_id) {
  std::shared_ptr<DomState> dom = DomOf(frame);
  xmlNode* node = dom ? dom->ElementById(element_id) : nullptr;
  if (!node) return com::E_INVALIDARG;
  // Default input means no button or modifier keys, so a _blank link opens as a plain tab, and no
  // mousedown comes before the click.
  Activate(frame, node, {});
  return com::S_OK;
}

void FakeBrowser::Activate(std::string_view frame, xmlNode* node, const MouseInput& input) {
  // Held for the whole call, so the tree `node` points into survives a click sink that navigates
  // away.
  std::shared_ptr<DomState> dom = DomOf(frame);
  com::ComPtr<HtmlEventObject> event = MakeAs<HtmlEventObject, EventObject>(
      EventFacts{"click", input.button, input.ctrl, input.shift, PathOf(node)});
  // The click bubbles from the element up through its ancestors with one event object, so each
  // sink sees the same source element. What Invoke returns is ignored and can't stop the default
  // action.
  for (xmlNode* at = node; at && at->type == XML_ELEMENT_NODE; at = at->parent) {
    auto it = dom->click_sinks().find(at);
    if (it == dom->click_sinks().end()) continue;
    // A copy, so that a sink attaching or detaching handlers doesn't disturb the loop.
    const auto sinks = it->second;
    for (const auto& sink : sinks) sink->Invoke(dispid::kClick, event.get());
  }
  DefaultAction(dom, node, input, frame.empty());
}

com::HRESULT FakeBrowser::ScriptNavigate(std::string_view url) {
  if (quit_ || !dom_) return com::E_FAIL;
  // A javascript: address runs in the page: there is no navigation to tell of.
  if (StartsWithIgnoreCase(url, "javascript:")) return com::S_OK;
  return Navigate(FakeWeb::Resolve(dom_->url(), url), "");
}

void FakeBrowser::DefaultAction(const std::shared_ptr<DomState>& dom, xmlNode* node,
                                const MouseInput& input, bool top) {
  xmlNode* link = EnclosingLink(node);
  // A click sink may have navigated or quit; the link of a page already left is not followed.
  if (!link || !dom->alive) return;
  const std::string href = FakeWeb::Resolve(dom->url(), AttributeOf(link, "href"));
  // A _blank link opens a window from any frame. Other links are followed only in the top page,
  // except javascript: ones, which go to Navigate from frames too and so are announced to the
  // sinks.
  if (EqualsIgnoreCase(AttributeOf(link, "target"), "_blank")) {
    (void)RequestWindow({href, KindOf(input)});
  } else if (StartsWithIgnoreCase(href, "javascript:") || top) {
    (void)Navigate(href, "");
  }
}

com::HRESULT FakeBrowser::ScriptOpenWindow(std::string_view url) {
  if (quit_ || !dom_) return com::E_FAIL;
  const com::HRESULT opened =
      RequestWindow({FakeWeb::Resolve(dom_->url(), url), NewWindowKind::kTab});
  // Both a refusal (S_FALSE) and a failure leave the script with a closed window, but only the
  // failure is returned to the caller.
  script_window_state_ = opened == com::S_OK ? "open" : "closed";
  // The script's call itself succeeds either way; the refusal shows in its window object.
  return opened == com::S_FALSE ? com::S_OK : opened;
}

}  // namespace platform::browser::fake
