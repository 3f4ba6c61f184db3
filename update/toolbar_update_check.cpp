#include "update/toolbar_update_check.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"
#include "update/brand_file_queue.h"
#include "update/brand_file_refresh.h"
#include "update/registry_timer.h"

namespace ui = platform::ui;
namespace res = resources::ostrin;

namespace {

constexpr unsigned kIdsCheckCaption = 6103;

// The automatic checks of this process. They are waited for when the module unloads, so that no
// check runs on in code that is gone.
class CheckThreads {
 public:
  ~CheckThreads() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    for (std::thread& thread : threads) thread.join();
  }
  void Add(std::thread thread) {
    std::lock_guard lock(mutex_);
    threads_.push_back(std::move(thread));
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

CheckThreads& Threads() {
  static CheckThreads threads;
  return threads;
}

}  // namespace

void WindowUpdateClient::OfferUpdate(const UpdateOffer& offer) {
  ui::SendMessage(toolbar_, {kUpdateAvailableMessage, 0, reinterpret_cast<ui::LParam>(&offer)});
}

void WindowUpdateClient::ShowCheckMessage(const std::string& text) {
  ui::MessageBoxRequest request;
  request.owner = toolbar_;
  request.text = text;
  request.caption = res::ResourceString(kIdsCheckCaption);
  request.icon = ui::MessageBoxIcon::kInformation;
  (void)ui::ShowMessageBox(request);
}

void WindowUpdateClient::QueueBrandFiles(const BrandFileBatch& batch) {
  if (!QueueBrandFileBatch(batch)) (void)ApplyBrandFileBatch(batch);
}

bool StartAutomaticUpdateCheck(ui::WindowHandle toolbar, UpdateCheckSettings settings) {
  if (!IsRegistryTimerDue(kUpdateSnoozeTimer)) return false;
  Threads().Add(std::thread([toolbar, settings = std::move(settings)] {
    WindowUpdateClient client(toolbar);
    (void)CheckForUpdates(settings, UpdateCheckMode::kAutomatic, client);
  }));
  return true;
}

void RunManualUpdateCheck(ui::WindowHandle toolbar, const UpdateCheckSettings& settings) {
  WindowUpdateClient client(toolbar);
  (void)CheckForUpdates(settings, UpdateCheckMode::kManual, client);
}
