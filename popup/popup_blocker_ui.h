#pragma once

class BandPopupState;

// What the popup blocker shows the user, implemented by the toolbar window's side (sound,
// pointer, button, first-time introduction, the notice to other windows). The band's popup
// state calls it at the moments below, on the browser window's thread. The implementation must
// outlive its registration with BandPopupState (SetUi), which the band clears before either goes.
class PopupBlockerUi {
 public:
  virtual ~PopupBlockerUi() = default;

  // A window was refused, after its cancel flag was set and RecordBlockedPopup has run. Called
  // inside the browser's new-window request: work that waits or touches documents belongs in a
  // posted message.
  virtual void AlertBlockedPopup(BandPopupState& band) = 0;
  // The band's browser committed a page or a frame (after the user action was cleared): the
  // blocker button follows the page's site.
  virtual void PageCommitted(BandPopupState& band) = 0;
  // The mouse moved over an attached document: the place to show the blocked-popup pointer
  // again while a block is recent.
  virtual void PointerMovedOverPage() = 0;
};
