#pragma once

#include <memory>

#include "platform/ui/window.h"
#include "update/busy_work_dlg.h"
#include "update/update_check.h"

// The manual check (the CheckForUpdates command): the update service is asked on a worker thread
// while a small dialog with a busy bar and Cancel stands over the toolbar window, whose thread
// goes on handling its messages meanwhile. The worker only collects what the check has to show
// (brand data files it queues, or fetches when the queue cannot be had, on the worker itself)
// and reaches the dialog only by posting to its handle, never the toolbar window. Once the
// dialog has closed by itself, the window's thread shows the answer: an offer goes to the window
// as kUpdateAvailableMessage (sent, so it returns once the user has answered), then the closing
// message box, owned by the window. Cancel (Escape, the close box) or the window going away
// stops the worker at once (the fetch gives up, the snooze stays as it was) and nothing is shown.
class CUpdateCheckDlg : public CBusyWorkDlg {
 public:
  // Runs the check and shows its answer; false when it was cancelled (or the window went, or the
  // dialog could not be made), in which case nothing was shown. Returns once the worker has ended
  // (a cancelled one ends within moments). GUI thread of `toolbar`.
  static bool Run(platform::ui::WindowHandle toolbar, const UpdateCheckSettings& settings);

 private:
  struct Work;
  CUpdateCheckDlg(const UpdateCheckSettings& settings, std::shared_ptr<Work> work);

  std::shared_ptr<Work> work_;
};
