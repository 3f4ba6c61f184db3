#pragma once

#include <memory>
#include <optional>
#include <thread>

#include "platform/ui/window.h"
#include "update/installer_run.h"

// "Update now", once the offer has been answered: the installer is fetched and its digest
// checked on a worker thread while a small dialog with a busy bar and Cancel stands over the
// toolbar window, whose thread goes on handling its messages meanwhile. The dialog closes by
// itself when the worker is done, and the verified program is then started from the window's
// thread. Cancel (Escape, the close box) or the owner going away stops the worker at once: its
// file is removed and nothing is started. The worker reaches the dialog only by posting to its
// handle, never the owner.
class CInstallerDownloadDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kBusyBar = 1002;
  // Posted by the worker to the dialog when it has finished.
  static constexpr platform::ui::MessageId kFinishedMessage = platform::ui::msg::kUser + 1;

  // Offers that must not be fetched are refused at once without a dialog (kNoDigest,
  // kForeignAddress); kCancelled when the user cancelled or the owner went. Returns once the
  // worker has ended (a cancelled one ends within moments). `owner` may be null. GUI thread.
  static InstallerOutcome Run(platform::ui::Window* owner, const UpdateOffer& offer);

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  struct Work;
  explicit CInstallerDownloadDlg(const UpdateOffer& offer);
  ~CInstallerDownloadDlg() override;
  // Stops the worker, waits for it and answers what it fetched.
  FetchedInstaller Finish();

  const UpdateOffer& offer_;
  std::shared_ptr<Work> work_;
  std::jthread worker_;
};
