#include "popup/ui/blocked_popup_alert.h"

#include <atomic>
#include <system_error>

#include "config/brand_configuration.h"
#include "config/options.h"
#include "popup/band_popup_state.h"
#include "popup/popup_lists.h"
#include "popup/ui/blocker_intro_dlg.h"
#include "popup/ui/popup_blocker_button.h"
#include "support/module_threads.h"

namespace {

namespace ui = platform::ui;

// Written by the short timer threads and read on window threads; either value is fine to see.
std::atomic<bool> g_recently_blocked{false};

constexpr ui::MessageId kRecentWindowEnded = ui::msg::kUser + 1;

}  // namespace

bool RecentlyBlocked() {
  return g_recently_blocked.load();
}

const std::optional<ui::Cursor>& BlockedPopupCursor() {
  static const std::optional<ui::Cursor> cursor = []() -> std::optional<ui::Cursor> {
    const std::string& path = ProcessBrandConfiguration().settings().blockedpopupdefaultcursor;
    if (path.empty()) return std::nullopt;
    return ui::Cursor::FromFile(path);
  }();
  return cursor;
}

// Brings the end of the recent window from the timer thread to the window thread, where the
// pointer may be touched.
class CPopupBlockerAlerts::Receiver : public ui::WindowHandler {
 public:
  explicit Receiver(CPopupBlockerAlerts& owner) : owner_(owner) {}
  std::optional<ui::MessageResult> HandleMessage(ui::Window&, const ui::Message& message) override {
    if (message.id != kRecentWindowEnded) return std::nullopt;
    owner_.RecentWindowEnded();
    return 0;
  }

 private:
  CPopupBlockerAlerts& owner_;
};

CPopupBlockerAlerts::CPopupBlockerAlerts(PopupBlockerContext context, Settings settings)
    : context_(std::move(context)),
      settings_(settings),
      receiver_(std::make_unique<Receiver>(*this)) {
  ui::WindowSpec spec;
  spec.visibility = ui::Visibility::kHidden;
  receiver_window_ = ui::CreateWindow(spec, receiver_.get())->handle();
}

CPopupBlockerAlerts::~CPopupBlockerAlerts() {
  // A timer thread still asleep posts to a handle that by then names nothing, which is dropped.
  ui::DestroyWindow(receiver_window_);
  if (cursor_shown_) ui::ClearOverrideCursor();
}

void CPopupBlockerAlerts::AlertBlockedPopup(BandPopupState& band) {
  g_recently_blocked = true;
  const Options options = context_.options.Snapshot();
  if (options.PlaySoundWhenPopupBlocked && context_.play_sound) {
    context_.play_sound(options.BlockedPopupSoundFilename);
  }
  if (options.FlashCursorWhenPopupBlocked) ShowCursor();
  UpdatePopupBlockerButton(context_, true);
  StartRecentWindow();
  if (band.lists().BlockedCount() == 1 && !options.FirstBlockedPopupMessageShown) {
    CBlockerIntroDlg::Run(context_.toolbar.DialogOwner());
    context_.options.Update([](Options& values) { values.FirstBlockedPopupMessageShown = true; });
    context_.options.Save();
  }
  context_.toolbar.PostPopupBlockerNotice();
}

void CPopupBlockerAlerts::PageCommitted(BandPopupState& band) {
  const Options options = context_.options.Snapshot();
  if (!options.PopupBlockingEnabled || !options.ShowPopupBlockerButton) return;
  if (ProcessBrandConfiguration().settings().featureexcludepopupblocker) return;
  if (context_.toolbar.PopupState() == nullptr) return;
  UpdatePopupBlockerButton(context_, !band.IsCurrentSiteAllowed());
}

void CPopupBlockerAlerts::PointerMovedOverPage() {
  if (!RecentlyBlocked()) return;
  if (!context_.options.Snapshot().FlashCursorWhenPopupBlocked) return;
  ShowCursor();
}

const ui::Cursor* CPopupBlockerAlerts::Cursor() const {
  const std::optional<ui::Cursor>& cursor =
      settings_.cursor != nullptr ? *settings_.cursor : BlockedPopupCursor();
  return cursor ? &*cursor : nullptr;
}

void CPopupBlockerAlerts::ShowCursor() {
  const ui::Cursor* cursor = Cursor();
  if (cursor == nullptr) return;
  ui::SetOverrideCursor(*cursor);
  cursor_shown_ = true;
}

void CPopupBlockerAlerts::StartRecentWindow() {
  const ui::WindowHandle target = receiver_window_;
  const auto delay = settings_.recent_window;
  try {
    // A module thread: one still asleep when the module goes is woken and ends there.
    TheModuleThreads().Start([target, delay](std::stop_token stop) {
      if (!SleepUnlessStopped(stop, delay)) return;
      g_recently_blocked = false;
      ui::PostMessage(target, {kRecentWindowEnded, 0, 0});
    });
  } catch (const std::system_error&) {
    // Without its timer the block must not stay recent for ever.
    g_recently_blocked = false;
    RecentWindowEnded();
  }
}

void CPopupBlockerAlerts::RecentWindowEnded() {
  // Another block may have begun a window of its own since; the first timer to end clears the
  // flag for all of them, and the pointer follows the flag.
  if (RecentlyBlocked() || !cursor_shown_) return;
  ui::ClearOverrideCursor();
  cursor_shown_ = false;
}
