#include "update/busy_work_dlg.h"

#include <utility>

#include "config/apply_brand_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_control.h"

namespace ui = platform::ui;

CBusyWorkDlg::CBusyWorkDlg(std::function<void(std::stop_token)> job) : job_(std::move(job)) {}

CBusyWorkDlg::~CBusyWorkDlg() {
  StopWorker();
}

void CBusyWorkDlg::StopWorker() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

std::optional<ui::MessageResult> CBusyWorkDlg::HandleMessage(ui::Window& window,
                                                             const ui::Message& message) {
  auto* dialog = dynamic_cast<ui::Dialog*>(&window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    dialog->SetText(ApplyBrandText(dialog->Text()));
    // An empty range makes the bar busy: how long the job takes is not known beforehand.
    if (auto* bar = dialog->Control<ui::ProgressBar>(kBusyBar)) bar->SetRange(0, 0);
    worker_ = std::jthread([job = job_, target = dialog->handle()](std::stop_token stop) {
      job(stop);
      // Dropped when the dialog is gone by then; its run collects the job's result anyway.
      (void)ui::PostMessage(target, {kFinishedMessage, 0, 0});
    });
    return std::nullopt;
  }
  // Only the worker ends the dialog with OK; Enter must not pass for a finished job.
  if (message.id == ui::msg::kCommand && ui::CommandId(message.wparam) == ui::kIdOk) return 0;
  if (message.id != kFinishedMessage) return std::nullopt;
  if (!dialog->IsEnded()) dialog->EndDialog(ui::kIdOk);
  return 0;
}
