/*
 * Settles whether a page may open a window and keeps event sinks on the loaded documents so that
 * this can be judged. The document sinks and the band share one input record, whose user-action
 * flag a click on a link sets. A completed document gains an entry with sinks, a navigation clears
 * the flag and detaches entries, and a finished download brings back the entry a drain kept. A new
 * window is decided from the settings, the flag, the held keys and the browser's address, and uses
 * the flag up.
 */
#include "popup/band_popup_state.h"

#include "platform/base/text.h"
#include "platform/browser/make_as.h"
#include "platform/net/url_parts.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "popup/page_event_handlers.h"
#include "popup/popup_blocker_ui.h"
#include "popup/popup_lists.h"
#include "popup/site_actions.h"

namespace com = platform::com;
namespace browser = platform::browser;

namespace {

bool ModifierKeysHeldNow() {
  namespace key = platform::ui::key;
  return platform::ui::IsKeyDown(key::kControl) || platform::ui::IsKeyDown(key::kShift);
}

}  // namespace

BandPopupState::BandPopupState(PopupLists& lists, PopupSettingsSource settings,
                               ModifierKeysSource modifier_keys)
    : lists_(lists),
      settings_(std::move(settings)),
      modifier_keys_(modifier_keys ? std::move(modifier_keys) : ModifierKeysHeldNow),
      input_(std::make_shared<PageInput>()) {}

// The drain keeps its first entry as pending, so that one is released here too. The input record
// is shared with the document sinks and may live on in one of them, hence its UI pointer is
// cleared.
BandPopupState::~BandPopupState() {
  DrainFrameSinks();
  pending_frame_sink_.reset();
  input_->ui = nullptr;
}

void BandPopupState::SetBrowser(com::ComPtr<browser::WebBrowser> browser) {
  browser_ = std::move(browser);
}

void BandPopupState::SetUi(PopupBlockerUi* ui) {
  input_->ui = ui;
}

bool BandPopupState::IsPopupAllowed() {
  const PopupBlockerSettings settings = settings_ ? settings_() : PopupBlockerSettings{};
  if (settings.featureexcludepopupblocker) return true;
  if (!settings.ShowPopupBlockerButton) return true;
  if (!settings.PopupBlockingEnabled) return true;
  if (input_->UserAction) return true;
  if (modifier_keys_()) return true;
  // The site check refreshes CurrentIsSecure, so the secure test below reads this page's.
  if (IsCurrentSiteAllowed()) return true;
  return settings.AllowPopupsOnSecurePages && current_is_secure_;
}

bool BandPopupState::IsCurrentSiteAllowed() {
  if (!browser_) return true;
  // Never block on a page whose address cannot be read.
  if (!ReadCurrentSite()) return true;
  return lists_.IsHostAllowed(current_host_);
}

bool BandPopupState::ReadCurrentSite() {
  if (!browser_) return false;
  std::string url;
  if (com::Failed(browser_->GetLocationURL(&url)) || url.empty()) return false;
  current_url_ = std::move(url);
  // Cleared before the split, so an address that does not split cannot keep the previous page's
  // host or its secure mark.
  current_is_secure_ = false;
  current_host_.clear();
  auto parts = platform::net::SplitUrl(current_url_);
  if (parts) {
    current_is_secure_ = parts->scheme == "https";
    current_host_ = std::move(parts->host);
  }
  return true;
}

// Expects both cookies to be zero, as in a new or detached entry; connecting over live ones would
// lose the numbers needed to disconnect. Document and window are stored only once both are known,
// which lets DetachFrameSinks test them as a pair.
void BandPopupState::AttachFrameSinks(FrameSinkEntry& entry) {
  entry.document = nullptr;
  entry.window = nullptr;
  if (!entry.frame) return;
  com::ComPtr<browser::HtmlDocument> document;
  if (com::Failed(entry.frame->GetDocument(&document)) || !document) return;
  com::ComPtr<browser::HtmlWindow> window;
  if (com::Failed(document->GetParentWindow(&window)) || !window) return;
  entry.document = document;
  entry.window = window;
  // The connection holds the only lasting reference: unadvising destroys the sink.
  std::uint32_t cookie = 0;
  auto document_sink = browser::MakeAs<browser::HtmlEventSink, CDocEventHandler>(input_);
  // The cookie is copied only on success, so zero keeps meaning not connected.
  if (com::Succeeded(document->Advise(document_sink.get(), &cookie)))
    entry.document_cookie = cookie;
  auto window_sink = browser::MakeAs<browser::HtmlEventSink, CWindowEventHandler>();
  if (com::Succeeded(window->Advise(window_sink.get(), &cookie))) entry.window_cookie = cookie;
}

void BandPopupState::DetachFrameSinks(FrameSinkEntry& entry) {
  if (!entry.document || !entry.window) return;
  if (entry.window_cookie != 0) {
    (void)entry.window->Unadvise(entry.window_cookie);
    entry.window_cookie = 0;
  }
  if (entry.document_cookie != 0) {
    (void)entry.document->Unadvise(entry.document_cookie);
    entry.document_cookie = 0;
  }
  // A detached entry waits for its frame's next document; the old one is of no more use.
  entry.document = nullptr;
  entry.window = nullptr;
}

// With entries A, B and C, A becomes pending and B and C are gone. With none, the loop does not
// run and an earlier pending entry stays, so two navigations in a row do not lose it.
void BandPopupState::DrainFrameSinks() {
  bool first = true;
  while (!frame_sinks_.empty()) {
    FrameSinkEntry entry = std::move(frame_sinks_.front());
    frame_sinks_.pop_front();
    DetachFrameSinks(entry);
    if (first) {
      pending_frame_sink_.reset();
      pending_frame_sink_ = std::move(entry);
      first = false;
    }
  }
}

void BandPopupState::OnBeforeNavigate2(browser::WebBrowser* frame, std::string_view url) {
  ClearUserAction();
  if (url.empty()) return;
  // A "javascript:" link runs in the page it was clicked in: the page stays, and so do its sinks.
  if (platform::StartsWithIgnoreCase(url, "javascript:")) {
    // Set again after the clear above, so the window the script opens passes.
    input_->UserAction = true;
  } else if (frame == browser_.get()) {
    DrainFrameSinks();
  } else if (frame) {
    DropFrameEntries(frame);
  }
}

void BandPopupState::DropFrameEntries(browser::WebBrowser* frame) {
  std::erase_if(frame_sinks_, [&](FrameSinkEntry& entry) {
    if (entry.frame.get() != frame) return false;
    DetachFrameSinks(entry);
    return true;
  });
}

void BandPopupState::OnNavigateComplete2() {
  ClearUserAction();
  if (input_->ui) input_->ui->PageCommitted(*this);
}

void BandPopupState::OnDocumentComplete(com::ComPtr<browser::WebBrowser> frame) {
  ClearUserAction();
  frame_sinks_.push_back(FrameSinkEntry{std::move(frame), 0, 0, nullptr, nullptr});
  AttachFrameSinks(frame_sinks_.back());
}

void BandPopupState::OnDownloadComplete() {
  if (!pending_frame_sink_) return;
  frame_sinks_.push_back(std::move(*pending_frame_sink_));
  // Moving out of the optional leaves it engaged, so without the reset the next DownloadComplete
  // would queue a moved-from entry.
  pending_frame_sink_.reset();
  AttachFrameSinks(frame_sinks_.back());
}

void BandPopupState::OnNewWindow2(bool* cancel) {
  if (!IsPopupAllowed()) {
    if (cancel) *cancel = true;
    // A refusal comes only after the address was read, so CurrentHost names the page being
    // blocked. Recording precedes the alert so that the UI sees the new count.
    RecordBlockedPopup(*this);
    if (input_->ui) input_->ui->AlertBlockedPopup(*this);
  }
  // One user action lets through at most the first window that follows it.
  input_->UserAction = false;
}

void BandPopupState::OnQuit() {
  DrainFrameSinks();
}

void BandPopupState::ClearUserAction() {
  input_->UserAction = false;
}
