#include "update/update_check_dlg.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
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

CUpdateCheckDlg::CUpdateCheckDlg(const UpdateCheckSettings& settings, std::shared_ptr<Work> work)
    : CBusyWorkDlg([settings, work](std::stop_token stop) {
        CollectingClient client(stop, work);
        (void)CheckForUpdates(settings, UpdateCheckMode::kManual, client, stop);
      }),
      work_(std::move(work)) {}

bool CUpdateCheckDlg::Run(ui::WindowHandle toolbar, const UpdateCheckSettings& settings) {
  const auto layout = ui::ParseDialogTemplate(UpdateCheckDialogText());
  if (!layout) return false;
  CUpdateCheckDlg handler(settings, std::make_shared<Work>());
  const int result = ui::RunModalDialog(*layout, ui::FindWindow(toolbar), &handler);
  handler.StopWorker();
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
