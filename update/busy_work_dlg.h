#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

#include "platform/ui/message.h"
#include "platform/ui/window.h"

// The small dialog with a busy bar and Cancel that stands over a toolbar window while a job runs
// on a worker thread, so that the window's thread goes on handling its messages. The job starts
// when the dialog is made; the worker reaches the dialog only by posting to its handle once the
// job has returned, and the dialog then ends by itself with OK. Enter does not end it; Cancel
// (Escape, the close box) ends it with Cancel. Stopping the worker asks the job's stop token and
// waits for the job to return; the destructor does so too.
class CBusyWorkDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kBusyBar = 1002;
  // Posted by the worker to the dialog when the job has returned.
  static constexpr platform::ui::MessageId kFinishedMessage = platform::ui::msg::kUser + 1;

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 protected:
  // `job` runs on the worker; what it hands back it keeps in state that it shares with the
  // derived dialog, not in the dialog itself.
  explicit CBusyWorkDlg(std::function<void(std::stop_token)> job);
  ~CBusyWorkDlg() override;
  void StopWorker();

 private:
  std::function<void(std::stop_token)> job_;
  std::jthread worker_;
};
