#include "update/installer_download_dlg.h"

#include <mutex>
#include <utility>

#include "platform/fs/file_system.h"
#include "platform/ui/dialog.h"
#include "update/update_dialog_texts.h"

namespace ui = platform::ui;

// What the worker hands back, filled before it posts that it has finished.
struct CInstallerDownloadDlg::Work {
  std::mutex mutex;
  FetchedInstaller fetched;
};

CInstallerDownloadDlg::CInstallerDownloadDlg(const UpdateOffer& offer, std::shared_ptr<Work> work)
    : CBusyWorkDlg([offer, work](std::stop_token stop) {
        FetchedInstaller fetched = FetchVerifiedInstaller(offer, stop);
        std::lock_guard lock(work->mutex);
        work->fetched = std::move(fetched);
      }),
      work_(std::move(work)) {}

InstallerOutcome CInstallerDownloadDlg::Run(ui::Window* owner, const UpdateOffer& offer) {
  if (auto refused = RefuseInstallerOffer(offer)) return *refused;
  const ui::WindowHandle owner_handle =
      owner != nullptr ? owner->handle() : ui::WindowHandle::kNone;
  const auto layout = ui::ParseDialogTemplate(UpdateDownloadDialogText());
  if (!layout) return InstallerOutcome::kDownloadFailed;
  CInstallerDownloadDlg handler(offer, std::make_shared<Work>());
  const int result = ui::RunModalDialog(*layout, owner, &handler);
  FetchedInstaller fetched = handler.Finish();
  // A dialog that did not end by itself was cancelled, possibly by its owner's destruction: the
  // program is not wanted any more, even when it had just been verified.
  const bool owner_gone = owner_handle != ui::WindowHandle::kNone && !ui::IsWindow(owner_handle);
  if (result != ui::kIdOk || owner_gone) {
    if (fetched.verified()) (void)platform::fs::DeleteFile(fetched.path);
    return InstallerOutcome::kCancelled;
  }
  return fetched.verified() ? StartVerifiedInstaller(fetched.path) : fetched.failure;
}

FetchedInstaller CInstallerDownloadDlg::Finish() {
  StopWorker();
  std::lock_guard lock(work_->mutex);
  return std::exchange(work_->fetched, {});
}
