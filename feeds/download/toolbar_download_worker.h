#pragma once

#include "feeds/download/download_worker.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message.h"

// The download worker of a toolbar window of the window system (target feeds_download_toolbar,
// built only with the window system; the band links it).

// The toolbar window's WM_CONTENT_DOWNLOADED: the same number, so that this library need not
// link the toolbar window.
inline constexpr platform::ui::MessageId kContentDownloadedMessage = 0x8004;

// Sets settings.notify (PostMessage of kContentDownloadedMessage to `toolbar`) and
// settings.window_alive (IsWindow(toolbar)).
void AttachToolbarWindow(DownloadWorkerSettings& settings, platform::ui::WindowHandle toolbar);

// The worker of a toolbar window with the process's own parts: addresses filled by the host's
// FillPlaceholders, `publish` after each download (empty: the stand-in only), `rebuild_my_content`
// when content arrived and the queue ran dry (empty: nothing). Starts it and returns at once.
void StartToolbarDownloadWorker(
    platform::ui::WindowHandle toolbar,
    std::function<void(const std::string& url, const std::string& path)> publish = {},
    std::function<void()> rebuild_my_content = {});
