#pragma once

#include <chrono>
#include <optional>

#include "platform/ui/cursor.h"
#include "platform/ui/window.h"
#include "popup/popup_blocker_ui.h"
#include "popup/ui/popup_blocker_toolbar.h"

// True from a block until its alert window (two seconds) has passed. Process-wide; any thread.
bool RecentlyBlocked();

// The cursor of the brand setting blockedpopupdefaultcursor, loaded the first time it is asked
// for; nothing when the setting is empty or the file does not load. Kept for the process; the
// brand configuration must have been read before the first call. GUI thread.
const std::optional<platform::ui::Cursor>& BlockedPopupCursor();

// What the user sees of a blocked popup: the sound, the pointer shape for a moment, the counter
// on button 514, the introduction the first time, and the notice to every toolbar window. One
// per toolbar window, registered with its band (BandPopupState::SetUi). Window thread.
class CPopupBlockerAlerts : public PopupBlockerUi {
 public:
  struct Settings {
    // The pointer shown after a block; null for the process's BlockedPopupCursor().
    const std::optional<platform::ui::Cursor>* cursor = nullptr;
    // How long a block counts as recent.
    std::chrono::milliseconds recent_window{2000};
  };

  // Creates the hidden window through which the end of the recent window comes back to this
  // thread. The context's references must outlive this object.
  CPopupBlockerAlerts(PopupBlockerContext context, Settings settings);
  explicit CPopupBlockerAlerts(PopupBlockerContext context)
      : CPopupBlockerAlerts(std::move(context), Settings{}) {}
  // Puts the pointer back if this object changed it.
  ~CPopupBlockerAlerts() override;
  CPopupBlockerAlerts(const CPopupBlockerAlerts&) = delete;
  CPopupBlockerAlerts& operator=(const CPopupBlockerAlerts&) = delete;

  // Runs inside the browser's new-window request; the introduction dialog (first block only)
  // is modal, and the notice to the other windows is posted so that it leaves afterwards.
  void AlertBlockedPopup(BandPopupState& band) override;
  // The button follows the new page's site while the blocker is in force.
  void PageCommitted(BandPopupState& band) override;
  // Shows the blocked-popup pointer again while a block is recent.
  void PointerMovedOverPage() override;

 private:
  class Receiver;
  const platform::ui::Cursor* Cursor() const;
  void ShowCursor();
  void StartRecentWindow();
  void RecentWindowEnded();

  PopupBlockerContext context_;
  Settings settings_;
  std::unique_ptr<Receiver> receiver_;
  platform::ui::WindowHandle receiver_window_ = platform::ui::WindowHandle::kNone;
  bool cursor_shown_ = false;
};
