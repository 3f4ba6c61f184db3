#pragma once

#include <memory>

#include "platform/ui/window.h"
#include "update/busy_work_dlg.h"
#include "update/installer_run.h"

// "Update now", once the offer has been answered: the installer is fetched and its digest
// checked on a worker thread while a small dialog with a busy bar and Cancel stands over the
// toolbar window, whose thread goes on handling its messages meanwhile. The dialog closes by
// itself when the worker is done, and the verified program is then started from the window's
// thread. Cancel (Escape, the close box) or the owner going away stops the worker at once: its
// file is removed and nothing is started. The worker reaches the dialog only by posting to its
// handle, never the owner.
class CInstallerDownloadDlg : public CBusyWorkDlg {
 public:
  // Offers that must not be fetched are refused at once without a dialog (kNoDigest,
  // kForeignAddress); kCancelled when the user cancelled or the owner went. Returns once the
  // worker has ended (a cancelled one ends within moments). `owner` may be null. GUI thread.
  static InstallerOutcome Run(platform::ui::Window* owner, const UpdateOffer& offer);

 private:
  struct Work;
  CInstallerDownloadDlg(const UpdateOffer& offer, std::shared_ptr<Work> work);
  // Stops the worker, waits for it and answers what it fetched.
  FetchedInstaller Finish();

  std::shared_ptr<Work> work_;
};
