#pragma once

#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "update/update_check.h"

// The update check as a toolbar window runs it. The offer reaches the window as the message
// below, sent (not posted) with a pointer to the UpdateOffer as lparam, so the checking thread
// waits until the window has shown the offer and the user has answered.
inline constexpr platform::ui::MessageId kUpdateAvailableMessage = 0x8000;

// Starts the automatic check for a toolbar window that was just created: on a thread of its own
// that ends with the check, unless the snooze (kUpdateSnoozeTimer) is running. Answers whether a
// check was started. The process keeps the threads and waits for them when it unloads. Any
// thread.
bool StartAutomaticUpdateCheck(platform::ui::WindowHandle toolbar,
                               UpdateCheckSettings settings = UpdateCheckSettings::ForProcess());

// The manual check (the CheckForUpdates command) on the toolbar window's own thread; its
// messages are owned by the window. GUI thread.
void RunManualUpdateCheck(platform::ui::WindowHandle toolbar,
                          const UpdateCheckSettings& settings = UpdateCheckSettings::ForProcess());

// The checks' window side: offers go to the window as kUpdateAvailableMessage, messages are
// owned by it, batches go to the download queue (fetched and applied at once on the checking
// thread when the queue cannot be had).
class WindowUpdateClient : public UpdateCheckClient {
 public:
  explicit WindowUpdateClient(platform::ui::WindowHandle toolbar) : toolbar_(toolbar) {}
  void OfferUpdate(const UpdateOffer& offer) override;
  void ShowCheckMessage(const std::string& text) override;
  void QueueBrandFiles(const BrandFileBatch& batch) override;

 private:
  platform::ui::WindowHandle toolbar_;
};
