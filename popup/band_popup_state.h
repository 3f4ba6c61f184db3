#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"
#include "popup/frame_sink_entry.h"
#include "popup/page_input.h"
#include "popup/popup_blocker_settings.h"

class PopupBlockerUi;
class PopupLists;

// The popup blocker's share of one band (one browser window): whether the user has just acted
// on the page, the site of the page shown, and the sinks attached to every document that
// finished loading since the last navigation. The band forwards its browser's events to the
// On... reactions below, in the order it receives them; NewWindow2 is decided there, before the
// window exists, from memory only.
//
// Threads: the browser window's thread only (events, sinks and the band's own calls all arrive
// there). The lists and the settings source are the process's and guard themselves. `lists`
// must outlive this object; the browser and the UI are set and cleared by the band.
class BandPopupState {
 public:
  // Whether Ctrl or Shift is held at this moment.
  using ModifierKeysSource = std::function<bool()>;

  // Without a key source the window system's live keyboard state is read.
  BandPopupState(PopupLists& lists, PopupSettingsSource settings,
                 ModifierKeysSource modifier_keys = nullptr);
  // Drains the sinks still attached (a band destroyed without having seen OnQuit).
  ~BandPopupState();
  BandPopupState(const BandPopupState&) = delete;
  BandPopupState& operator=(const BandPopupState&) = delete;

  // The band's browser; null while the band has none (every window is then allowed).
  void SetBrowser(platform::com::ComPtr<platform::browser::WebBrowser> browser);
  // Who shows blocks; null for no one. Not owned.
  void SetUi(PopupBlockerUi* ui);

  // The decision. Allows when, in this order: the brand ships without the blocker; its button is
  // hidden; blocking is off; the user has just acted on the page; Ctrl or Shift is held now (as
  // the keys are at the decision, not as they were at an earlier click: a page's timer popup
  // after a Ctrl-click is still a popup); the current site is allowed; the page is https and
  // popups on secure pages are allowed. Otherwise refuses.
  bool IsPopupAllowed();
  // True when there is no browser, when its address cannot be read, or when the allow list
  // contains the current host. Refreshes CurrentUrl, CurrentHost and CurrentIsSecure.
  bool IsCurrentSiteAllowed();
  // Reads the browser's address and splits it. False (fields unchanged) when there is no
  // address; an address that does not split leaves an empty host and a page that is not secure.
  bool ReadCurrentSite();

  // Connects the document and window sinks of `entry`'s frame; a step that fails leaves the
  // cookies got so far.
  void AttachFrameSinks(FrameSinkEntry& entry);
  // Disconnects whichever of the two is connected and zeroes its cookie.
  void DetachFrameSinks(FrameSinkEntry& entry);
  // Detaches every entry in order; the first survives as the pending entry (replacing an
  // earlier one), to be attached again at the next DownloadComplete; the others are destroyed.
  void DrainFrameSinks();

  // The browser's events, as far as the blocker is concerned. OnBeforeNavigate2 runs before any
  // other reaction of the band to that event; OnQuit after the band's own quit handling and
  // before it disconnects from the browser.
  //
  // A navigation of the top page (`frame` is the band's browser) drains every entry. A
  // navigation of one frame replaces only that frame's document, so only that frame's entries
  // are detached and dropped: frames load one after another, and draining the whole page at each
  // frame's start would leave every earlier frame without sinks. A frame the engine does not name
  // (null) keeps all entries; the one on its retired document hears nothing more and goes with
  // the next drain.
  void OnBeforeNavigate2(platform::browser::WebBrowser* frame, std::string_view url);
  void OnNavigateComplete2();
  void OnDocumentComplete(platform::com::ComPtr<platform::browser::WebBrowser> frame);
  void OnDownloadComplete();
  // Sets *cancel when the window is refused, then records and announces the block.
  void OnNewWindow2(bool* cancel);
  void OnQuit();

  // The toolbar itself is about to open a new window: its NewWindow2 must pass.
  void MarkToolbarNewWindow() { input_->UserAction = true; }

  bool UserAction() const { return input_->UserAction; }
  const std::string& CurrentUrl() const { return current_url_; }
  const std::string& CurrentHost() const { return current_host_; }
  bool CurrentIsSecure() const { return current_is_secure_; }
  const std::deque<FrameSinkEntry>& FrameSinks() const { return frame_sinks_; }
  const std::optional<FrameSinkEntry>& PendingFrameSink() const { return pending_frame_sink_; }
  PopupLists& lists() const { return lists_; }

 private:
  void ClearUserAction();
  void DropFrameEntries(platform::browser::WebBrowser* frame);

  PopupLists& lists_;
  PopupSettingsSource settings_;
  ModifierKeysSource modifier_keys_;
  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  std::shared_ptr<PageInput> input_;
  std::string current_url_;
  std::string current_host_;
  bool current_is_secure_ = false;
  std::deque<FrameSinkEntry> frame_sinks_;
  std::optional<FrameSinkEntry> pending_frame_sink_;
};
