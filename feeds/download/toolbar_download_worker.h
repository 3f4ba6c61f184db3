#pragma once

#include "feeds/download/download_worker.h"
#include "platform/ui/geometry.h"

// The download worker of a toolbar window of the window system (built only with it).

// Sets settings.notify (PostMessage of WM_CONTENT_DOWNLOADED to `toolbar`) and
// settings.window_alive (IsWindow(toolbar)).
void AttachToolbarWindow(DownloadWorkerSettings& settings, platform::ui::WindowHandle toolbar);

// The worker of a toolbar window with the process's own parts: addresses filled by the host's
// FillPlaceholders, `publish` after each download (empty: the stand-in only), `rebuild_my_content`
// when content arrived and the queue ran dry (empty: nothing). Starts it and returns at once.
void StartToolbarDownloadWorker(
    platform::ui::WindowHandle toolbar,
    std::function<void(const std::string& url, const std::string& path)> publish = {},
    std::function<void()> rebuild_my_content = {});
