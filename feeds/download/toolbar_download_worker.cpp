#include "feeds/download/toolbar_download_worker.h"

#include "platform/ui/window.h"
#include "search/toolbar_placeholders.h"

void AttachToolbarWindow(DownloadWorkerSettings& settings, platform::ui::WindowHandle toolbar) {
  settings.notify = [toolbar](std::intptr_t ticket) {
    return platform::ui::PostMessage(toolbar, {kContentDownloadedMessage, 0, ticket});
  };
  settings.window_alive = [toolbar] { return platform::ui::IsWindow(toolbar); };
}

void StartToolbarDownloadWorker(
    platform::ui::WindowHandle toolbar,
    std::function<void(const std::string& url, const std::string& path)> publish,
    std::function<void()> rebuild_my_content) {
  DownloadWorkerSettings settings;
  settings.download.fill_placeholders = [](std::string_view url) { return FillPlaceholders(url); };
  settings.download.publish = std::move(publish);
  settings.rebuild_my_content = std::move(rebuild_my_content);
  AttachToolbarWindow(settings, toolbar);
  StartDownloadWorker(std::move(settings));
}
