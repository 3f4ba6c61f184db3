#pragma once

#include <cstddef>
#include <stop_token>

#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "update/update_check.h"

// The update check as a toolbar window runs it. The offer reaches the window as the message
// below, sent (not posted) with a pointer to the UpdateOffer as lparam, so the checking thread
// waits until the window has shown the offer and the user has answered.
inline constexpr platform::ui::MessageId kUpdateAvailableMessage = 0x8000;

// Starts the automatic check for a toolbar window that was just created: on a thread of its own
// that ends with the check, unless the snooze (kUpdateSnoozeTimer) is running. Answers whether a
// check was started. The process keeps the threads; when the module unloads it stops and waits
// for them (StopAutomaticUpdateChecks). Any thread.
bool StartAutomaticUpdateCheck(platform::ui::WindowHandle toolbar,
                               UpdateCheckSettings settings = UpdateCheckSettings::ForProcess());

// Stops every automatic check still running: a check on the network gives up at once, one that
// has not offered yet offers nothing, so none of them holds up the caller for long. Waits for
// their threads and answers how many it waited for; checks started afterwards run normally.
// Any thread but a checking one; the caller must not be the thread that has to handle an offer
// being sent to it at that moment (a window's thread while its toolbar window exists).
std::size_t StopAutomaticUpdateChecks();

// The manual check (the CheckForUpdates command): asked on a worker behind a busy dialog with
// Cancel, its offer and messages shown afterwards on the window's thread, owned by the window
// (CUpdateCheckDlg). Returns once the check has ended or been cancelled. GUI thread.
void RunManualUpdateCheck(platform::ui::WindowHandle toolbar,
                          const UpdateCheckSettings& settings = UpdateCheckSettings::ForProcess());

// The checks' window side: offers go to the window as kUpdateAvailableMessage, messages are
// owned by it, batches go to the download queue (fetched and applied at once on the checking
// thread when the queue cannot be had). Once `stop` is stopped nothing more reaches the window
// and the fetches give up.
class WindowUpdateClient : public UpdateCheckClient {
 public:
  explicit WindowUpdateClient(platform::ui::WindowHandle toolbar, std::stop_token stop = {})
      : toolbar_(toolbar), stop_(std::move(stop)) {}
  void OfferUpdate(const UpdateOffer& offer) override;
  void ShowCheckMessage(const std::string& text) override;
  void QueueBrandFiles(const BrandFileBatch& batch) override;

 private:
  platform::ui::WindowHandle toolbar_;
  std::stop_token stop_;
};
