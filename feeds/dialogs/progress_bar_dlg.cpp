/*
 * Probes candidate addresses on worker threads while a modal progress dialog runs, and returns the
 * feeds found. The threads loop through TakePending, the probe and FinishProbe, which posts a
 * message that makes the GUI thread read progress() and move the bar. The dialog ends once nothing
 * is pending or under way; if it is cancelled, Run returns what was found so far. The mutex guards
 * the shared counts and lists, and shared_ptr keeps them alive for threads that outlast the
 * dialog.
 */
#include "feeds/dialogs/progress_bar_dlg.h"

#include <utility>

#include "feeds/dialogs/feed_dialog.h"
#include "feeds/dialogs/feed_dialog_texts.h"
#include "platform/ui/static_control.h"
#include "support/module_threads.h"

namespace ui = platform::ui;

CProgressBarSharedData::CProgressBarSharedData(std::vector<std::string> pending)
    : pending_(std::move(pending)), total_(pending_.size()) {}

std::optional<std::string> CProgressBarSharedData::TakePending() {
  std::lock_guard lock(mutex_);
  if (cancelled_ || next_ >= pending_.size()) return std::nullopt;
  // Counted under the same lock that advances next_, so progress() cannot report the end while the
  // last address is still being probed.
  ++under_way_;
  return pending_[next_++];
}

bool CProgressBarSharedData::FinishProbe(std::optional<CFeedListEntry> found) {
  ui::WindowHandle dialog;
  {
    std::lock_guard lock(mutex_);
    // A result that comes after Cancel is dropped, and false tells the thread to stop.
    if (cancelled_) return false;
    if (found) {
      found_.push_back(std::move(*found));
    } else {
      ++failed_;
    }
    --under_way_;
    dialog = dialog_;
  }
  // Posted after the lock is released, so the GUI thread is not kept waiting in progress().
  ui::PostMessage(dialog, {CProgressBarDlg::kProgressMessage, 0, 0});
  return true;
}

std::vector<CFeedListEntry> CProgressBarSharedData::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  return found_;
}

CProgressBarSharedData::Progress CProgressBarSharedData::progress() const {
  std::lock_guard lock(mutex_);
  // Failures count as done: 3 found and 4 failed give 7.
  return {found_.size() + failed_, under_way_ == 0 && next_ >= pending_.size()};
}

void CProgressBarSharedData::set_dialog(ui::WindowHandle dialog) {
  std::lock_guard lock(mutex_);
  dialog_ = dialog;
}

CProgressBarDlg::CProgressBarDlg(std::shared_ptr<CProgressBarSharedData> shared, Probe probe)
    : shared_(std::move(shared)), probe_(std::move(probe)) {}

std::vector<CFeedListEntry> CProgressBarDlg::Run(ui::Window* owner,
                                                 std::vector<std::string> candidates, Probe probe) {
  // Without candidates no probe would finish, so no message would come to close the dialog.
  if (candidates.empty() || !probe) return {};
  auto shared = std::make_shared<CProgressBarSharedData>(std::move(candidates));
  CProgressBarDlg handler(shared, std::move(probe));
  (void)RunFeedDialog(FeedSearchProgressDialogText(), owner, &handler);
  return shared->Cancel();
}

void CProgressBarDlg::StartThreads() {
  for (int i = 0; i < kThreads; ++i) {
    // Not waited for here: a thread still fetching when the dialog goes finishes its address,
    // sees the cancel flag and lets the shared data go. The module joins it when it goes, and
    // it takes no further address once that has begun.
    TheModuleThreads().Start([shared = shared_, probe = probe_](std::stop_token stop) {
      while (!stop.stop_requested()) {
        std::optional<std::string> address = shared->TakePending();
        if (!address) return;
        std::optional<CFeedListEntry> found;
        // A throwing probe counts as a failed address. FinishProbe must still run, or under_way_
        // would stay up and the dialog would not end by itself.
        try {
          found = probe(*address);
        } catch (...) {
          found.reset();
        }
        if (!shared->FinishProbe(std::move(found))) return;
      }
    });
  }
}

std::optional<ui::MessageResult> CProgressBarDlg::HandleMessage(ui::Window& window,
                                                                const ui::Message& message) {
  ui::Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    if (auto* bar = dialog->Control<ui::ProgressBar>(kProgressBar)) {
      bar->SetRange(0, static_cast<int>(shared_->total()));
      bar->SetPosition(0);
    }
    // Set before the threads start, so that an early FinishProbe has a dialog to post to.
    shared_->set_dialog(dialog->handle());
    StartThreads();
    return std::nullopt;
  }
  if (message.id != kProgressMessage) return std::nullopt;
  const CProgressBarSharedData::Progress progress = shared_->progress();
  if (auto* bar = dialog->Control<ui::ProgressBar>(kProgressBar)) {
    bar->SetPosition(static_cast<int>(progress.done));
  }
  // If the last two probes finish before the first of their messages is handled, both messages see
  // finished; the IsEnded test keeps the second from ending the dialog again.
  if (progress.finished && !dialog->IsEnded()) dialog->EndDialog(ui::kIdOk);
  return 0;
}
