#pragma once

#include <string>

#include "feeds/download/download_file.h"
#include "feeds/download/file_download_queue.h"

// The work on one queued batch, apart from the queue and the thread that does it.

// True when `path` names a file directly inside `folder` (which ends with "/"): the folder
// followed by one plain name, not "." or "..". An empty path (no copy target) is not.
bool IsPlainFileIn(const std::string& folder, const std::string& path);

// Fetches every entry of `batch` in order up to the first failure. A batch of another toolbar
// version than `toolbar_version`, or whose Filename or CopyToFilename (when not empty) is not a
// plain file of `data_folder`, is dropped unfetched. A fetched entry whose copy target ends in
// ".xml" or ".xslt" (any case) must be well-formed XML, else the batch is dropped. Blocks for the
// downloads.
DownloadOutcome FetchBatch(const CFileDownloadBatch& batch, const std::string& toolbar_version,
                           const std::string& data_folder, const DownloadContext& context);

// After a fetched batch: copies each entry's file to its copy target where there is one; for a
// brand-data batch (LastUpdateCheck set) then deletes the fetched files and stores
// LastUpdateCheck as LastUpdateCheckTimestamp in the user's Options key. Failures are silent.
void PlaceBatch(const CFileDownloadBatch& batch);
