#include "update/update_check_dlg.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/apply_brand_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_control.h"
#include "update/toolbar_update_check.h"
#include "update/update_dialog_texts.h"

namespace ui = platform::ui;

namespace {

// What the check has to show, filled by the worker before it posts that it has finished.
struct CheckAnswer {
  std::mutex mutex;
  std::optional<UpdateOffer> offer;
  std::vector<std::string> messages;
};

// The worker's client: brand data files go their usual way from the worker, while the offer and
// the closing message are kept for the window's thread.
class CollectingClient : public WindowUpdateClient {
 public:
  CollectingClient(std::stop_token stop, std::shared_ptr<CheckAnswer> answer)
      : WindowUpdateClient(ui::WindowHandle::kNone, std::move(stop)), answer_(std::move(answer)) {}
  void OfferUpdate(const UpdateOffer& offer) override {
    std::lock_guard lock(answer_->mutex);
    answer_->offer = offer;
  }
  void ShowCheckMessage(const std::string& text) override {
    std::lock_guard lock(answer_->mutex);
    answer_->messages.push_back(text);
  }

 private:
  std::shared_ptr<CheckAnswer> answer_;
};

}  // namespace

struct CUpdateCheckDlg::Work : CheckAnswer {};

CUpdateCheckDlg::CUpdateCheckDlg(ui::WindowHandle toolbar, const UpdateCheckSettings& settings)
    : toolbar_(toolbar), settings_(settings), work_(std::make_shared<Work>()) {}

CUpdateCheckDlg::~CUpdateCheckDlg() {
  Finish();
}

bool CUpdateCheckDlg::Run(ui::WindowHandle toolbar, const UpdateCheckSettings& settings) {
  const auto layout = ui::ParseDialogTemplate(UpdateCheckDialogText());
  if (!layout) return false;
  CUpdateCheckDlg handler(toolbar, settings);
  const int result = ui::RunModalDialog(*layout, ui::FindWindow(toolbar), &handler);
  handler.Finish();
  // A dialog that did not end by itself was cancelled, possibly by the window's destruction:
  // the answer is not wanted any more, even when it had just come in.
  if (result != ui::kIdOk || (toolbar != ui::WindowHandle::kNone && !ui::IsWindow(toolbar))) {
    return false;
  }
  std::optional<UpdateOffer> offer;
  std::vector<std::string> messages;
  {
    std::lock_guard lock(handler.work_->mutex);
    offer = std::move(handler.work_->offer);
    messages = std::move(handler.work_->messages);
  }
  WindowUpdateClient window_side(toolbar);
  if (offer) window_side.OfferUpdate(*offer);
  // The offer's answer may have closed the window; its message boxes would have no owner.
  if (toolbar != ui::WindowHandle::kNone && !ui::IsWindow(toolbar)) return true;
  for (const std::string& text : messages) window_side.ShowCheckMessage(text);
  return true;
}

void CUpdateCheckDlg::Finish() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

std::optional<ui::MessageResult> CUpdateCheckDlg::HandleMessage(ui::Window& window,
                                                                const ui::Message& message) {
  auto* dialog = dynamic_cast<ui::Dialog*>(&window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    dialog->SetText(ApplyBrandText(dialog->Text()));
    // An empty range makes the bar busy: how long the service takes is not known beforehand.
    if (auto* bar = dialog->Control<ui::ProgressBar>(kBusyBar)) bar->SetRange(0, 0);
    worker_ = std::jthread(
        [settings = settings_, work = work_, target = dialog->handle()](std::stop_token stop) {
          CollectingClient client(stop, work);
          (void)CheckForUpdates(settings, UpdateCheckMode::kManual, client, stop);
          // Dropped when the dialog is gone by then; nothing is shown for a cancelled check.
          (void)ui::PostMessage(target, {kFinishedMessage, 0, 0});
        });
    return std::nullopt;
  }
  // Only the worker ends the dialog with OK; Enter must not pass for an answer.
  if (message.id == ui::msg::kCommand && ui::CommandId(message.wparam) == ui::kIdOk) return 0;
  if (message.id != kFinishedMessage) return std::nullopt;
  if (!dialog->IsEnded()) dialog->EndDialog(ui::kIdOk);
  return 0;
}
