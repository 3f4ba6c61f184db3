#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "feeds/download/download_file.h"

// The download worker: a thread that works through downloadQueue.xml. Every toolbar window starts
// one; only the worker holding the named mutex "DownloadToCache_" + the band's CLSID (string
// 4101; "Global\" rule) works, the others wait for it, so one worker per user fetches at a time.
//
// One step: peek the first batch; a batch of another toolbar version is dropped unfetched;
// otherwise each entry is fetched in order (DownloadFile) up to the first failure, and an entry
// whose copy target ends in ".xml" or ".xslt" (any case) must be well-formed XML. The batch is
// removed, then:
//   - success: each entry's file is copied to its copy target; a brand-data batch (non-empty
//     LastUpdateCheck) then deletes the fetched files and stores LastUpdateCheck as the string
//     value LastUpdateCheckTimestamp of the Options key; a feed batch notifies the window
//     (WM_CONTENT_DOWNLOADED) with the first entry's address. Next step at once.
//   - failure that is worth another try: the batch goes back to the end of the queue; next step
//     after the retry pause.
//   - any other failure: the batch stays removed; next step at once.
// When content arrived and the worker is about to pause (queue dry or stalled),
// rebuild_my_content runs once.
//
// Paths: Filename and CopyToFilename must name a file directly inside the user data folder (a
// plain name: no folder part, not "." or ".."); a batch with any other path is dropped unfetched,
// so no queued or announced name can make the worker write elsewhere.
//
// The worker reaches its window only by PostMessage. The message's lparam is a ticket for the
// address: the window reads it with DownloadedAddress(lparam).
struct DownloadWorkerSettings {
  DownloadContext download;
  // Rebuilds the My Content page; runs in the worker thread. Empty: nothing.
  std::function<void()> rebuild_my_content;
  // Required (AttachToolbarWindow in toolbar_download_worker.h fills both for a window):
  // posts WM_CONTENT_DOWNLOADED (wparam 0, lparam `ticket`) to the toolbar window, answering
  // false when the window is gone; and whether the window still exists. The worker ends once its
  // window is gone, releasing the mutex after the step under way so that the worker of a live
  // window takes over.
  std::function<bool(std::intptr_t ticket)> notify;
  std::function<bool()> window_alive;
  // The pause after a failure worth another try, and when the queue is empty.
  std::chrono::milliseconds retry_pause{10000};
  // Overrides for tests; empty: the user data folder's downloadQueue.xml, "DownloadToCache_" +
  // string 4101, string 4096.
  std::string queue_path;
  std::string mutex_name;
  std::string toolbar_version;
};

// Starts a worker thread for one toolbar window and returns at once. The thread runs until its
// window is gone or StopDownloadWorkers; at the latest it is stopped and joined when the module's
// static objects are destroyed (module unload, process exit). Any thread.
void StartDownloadWorker(DownloadWorkerSettings settings);

// Asks every worker to stop and waits for them (a download under way finishes first, bounded by
// its time-outs). Workers started afterwards run normally. Any thread but a worker's.
void StopDownloadWorkers();

// Tells the download workers of the user, in every process, that batches were just queued: a
// worker pausing (on an empty queue or after a failure) looks at the queue again within a poll
// interval (200 ms) instead of at the end of its pause. Callers that queue content for soon
// (the freshness check, a missing cache, an update's brand files) call it after adding. Any thread.
void AnnounceQueuedDownloads();

// The address a WM_CONTENT_DOWNLOADED message's lparam stands for; empty for an unknown ticket.
// The latest 256 tickets are kept, so a window that is slow to handle its queue still finds
// them. Any thread.
std::optional<std::string> DownloadedAddress(std::intptr_t ticket);

// Records `address` and answers its ticket (what the worker posts). Any thread.
std::intptr_t RecordDownloadedAddress(std::string address);
