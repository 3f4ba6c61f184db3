#include "update/installer_download_dlg.h"

#include <mutex>
#include <utility>

#include "host/apply_brand_text.h"
#include "platform/fs/file_system.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_control.h"
#include "update/update_dialog_texts.h"

namespace ui = platform::ui;

// What the worker hands back, filled before it posts that it has finished.
struct CInstallerDownloadDlg::Work {
  std::mutex mutex;
  FetchedInstaller fetched;
};

CInstallerDownloadDlg::CInstallerDownloadDlg(const UpdateOffer& offer)
    : offer_(offer), work_(std::make_shared<Work>()) {}

CInstallerDownloadDlg::~CInstallerDownloadDlg() {
  (void)Finish();
}

InstallerOutcome CInstallerDownloadDlg::Run(ui::Window* owner, const UpdateOffer& offer) {
  if (auto refused = RefuseInstallerOffer(offer)) return *refused;
  const ui::WindowHandle owner_handle =
      owner != nullptr ? owner->handle() : ui::WindowHandle::kNone;
  const auto layout = ui::ParseDialogTemplate(UpdateDownloadDialogText());
  if (!layout) return InstallerOutcome::kDownloadFailed;
  CInstallerDownloadDlg handler(offer);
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
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  std::lock_guard lock(work_->mutex);
  return std::exchange(work_->fetched, {});
}

std::optional<ui::MessageResult> CInstallerDownloadDlg::HandleMessage(ui::Window& window,
                                                                      const ui::Message& message) {
  auto* dialog = dynamic_cast<ui::Dialog*>(&window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    dialog->SetText(ApplyBrandText(dialog->Text()));
    // An empty range makes the bar busy: the download's length is not known beforehand.
    if (auto* bar = dialog->Control<ui::ProgressBar>(kBusyBar)) bar->SetRange(0, 0);
    worker_ = std::jthread(
        [offer = offer_, work = work_, target = dialog->handle()](std::stop_token stop) {
          FetchedInstaller fetched = FetchVerifiedInstaller(offer, stop);
          {
            std::lock_guard lock(work->mutex);
            work->fetched = std::move(fetched);
          }
          // Dropped when the dialog is gone by then; the dialog's run collects the result anyway.
          (void)ui::PostMessage(target, {kFinishedMessage, 0, 0});
        });
    return std::nullopt;
  }
  // Only the worker ends the dialog with OK; Enter must not pass for a finished download.
  if (message.id == ui::msg::kCommand && ui::CommandId(message.wparam) == ui::kIdOk) return 0;
  if (message.id != kFinishedMessage) return std::nullopt;
  if (!dialog->IsEnded()) dialog->EndDialog(ui::kIdOk);
  return 0;
}
