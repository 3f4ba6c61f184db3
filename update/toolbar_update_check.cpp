#include "update/toolbar_update_check.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "config/data_folders.h"
#include "config/registry_timer.h"
#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"
#include "update/brand_file_queue.h"
#include "update/brand_file_refresh.h"
#include "update/update_check_dlg.h"

namespace ui = platform::ui;
namespace res = resources::ostrin;

namespace {

constexpr unsigned kIdsCheckCaption = 6103;

// The automatic checks of this process. They are stopped and waited for when the module
// unloads, so that no check runs on in code that is gone; the stop makes that wait short.
class CheckThreads {
 public:
  ~CheckThreads() { (void)StopAll(); }

  // Runs `check` on a thread of its own; threads of finished checks are joined on the way.
  void Start(std::function<void(std::stop_token)> check) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([check = std::move(check), finished](std::stop_token stop) {
      check(std::move(stop));
      finished->store(true);
    });
    std::lock_guard lock(mutex_);
    std::erase_if(checks_, [](const Check& running) { return running.finished->load(); });
    checks_.push_back({std::move(thread), std::move(finished)});
  }

  std::size_t StopAll() {
    std::vector<Check> checks;
    {
      std::lock_guard lock(mutex_);
      checks.swap(checks_);
    }
    std::size_t running = 0;
    for (Check& check : checks) {
      if (!check.finished->load()) ++running;
      check.thread.request_stop();
    }
    for (Check& check : checks) check.thread.join();
    return running;
  }

 private:
  struct Check {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::mutex mutex_;
  std::vector<Check> checks_;
};

CheckThreads& Threads() {
  static CheckThreads threads;
  return threads;
}

}  // namespace

void WindowUpdateClient::OfferUpdate(const UpdateOffer& offer) {
  if (stop_.stop_requested()) return;
  ui::SendMessage(toolbar_, {kUpdateAvailableMessage, 0, reinterpret_cast<ui::LParam>(&offer)});
}

void WindowUpdateClient::ShowCheckMessage(const std::string& text) {
  if (stop_.stop_requested()) return;
  ui::MessageBoxRequest request;
  request.owner = toolbar_;
  request.text = text;
  request.caption = res::ResourceString(kIdsCheckCaption);
  request.icon = ui::MessageBoxIcon::kInformation;
  (void)ui::ShowMessageBox(request);
}

void WindowUpdateClient::QueueBrandFiles(const BrandFileBatch& batch) {
  // Without the queue the batch is applied here, with the same checks the worker makes.
  if (!QueueBrandFileBatch(batch)) {
    (void)ApplyBrandFileBatch(batch, UserDataFolder().value_or(""), stop_);
  }
}

bool StartAutomaticUpdateCheck(ui::WindowHandle toolbar, UpdateCheckSettings settings) {
  if (!IsRegistryTimerDue(kUpdateSnoozeTimer)) return false;
  Threads().Start([toolbar, settings = std::move(settings)](std::stop_token stop) {
    WindowUpdateClient client(toolbar, stop);
    (void)CheckForUpdates(settings, UpdateCheckMode::kAutomatic, client, stop);
  });
  return true;
}

std::size_t StopAutomaticUpdateChecks() {
  return Threads().StopAll();
}

void RunManualUpdateCheck(ui::WindowHandle toolbar, const UpdateCheckSettings& settings) {
  (void)CUpdateCheckDlg::Run(toolbar, settings);
}
