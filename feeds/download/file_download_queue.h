#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/sync/named_mutex.h"

// One file to fetch.
struct CFileDownloadEntry {
  std::string Url;       // address to fetch (placeholders are filled at fetch time)
  std::string Filename;  // full path where the fetched file is stored (for feeds: the cache file)
  bool RequireValidXmlFeed = false;  // the document must parse as an RSS, RDF or Atom feed
  std::string CopyToFilename;        // full path the stored file is copied to once the whole batch
                                     // succeeded; empty for none

  friend bool operator==(const CFileDownloadEntry&, const CFileDownloadEntry&) = default;
};

// Files that succeed or fail together.
struct CFileDownloadBatch {
  std::vector<CFileDownloadEntry> Entries;  // in insertion order
  std::string ToolbarVersion;  // version string of the toolbar that queued it (string 4096)
  // Empty for feed downloads; for brand data files queued by the update check, the time stamp
  // the update document announced (stored as LastUpdateCheckTimestamp once the batch is in).
  std::string LastUpdateCheck;

  friend bool operator==(const CFileDownloadBatch&, const CFileDownloadBatch&) = default;
};

using CFileDownloadBatchList = std::vector<CFileDownloadBatch>;

// How a queue operation ended.
enum class QueueStatus {
  kOk,
  kEmpty,    // PeekFirst on a readable queue without batches
  kAborted,  // the file is missing or not well-formed XML (counts as an empty queue for adding)
  kFailed,   // the file is well-formed but an Entry lacks one of its four children, or the file
             // could not be written
};

// The persistent download queue: the file downloadQueue.xml in the user data folder, shared by
// every producer (freshness check, update check) and the download worker of every process of the
// user.
//
// File: root FileDownloadQueue; one Batch per batch in queue order with the attributes
// ToolbarVersion and LastUpdateCheck (both always written, missing reads as empty); in it one
// Entry per file with the children Url, Filename, RequireValidXmlFeed ("true" only for exactly
// that text), CopyToFilename, found by name on reading and written in that order. The file is
// rewritten whole and atomically.
//
// Locking: AddBatch, AddFile, PeekFirst and RemoveBatch each hold the named mutex
// "ZeltToolbar_" + path (backslashes turned into slashes; "Global\" in front on a terminal
// server) for their whole read-modify-write, so the file is never torn between processes.
// ReadAll and WriteAll take no lock. A mutex found abandoned (a writer died holding it) is kept
// for the operation like a free one (CLockMutex).
//
// Threads: one object per thread; several objects on one path in any threads or processes.
class CFileDownloadQueue {
 public:
  // Creates or opens the queue's named mutex. The file itself is not touched. Fails with
  // kErrorInvalidHandle when the mutex cannot be had; kFailedToCreateMutexText names that failure
  // for a caller that reports it.
  static platform::Result<std::unique_ptr<CFileDownloadQueue>> Create(std::string path);
  static constexpr const char* kFailedToCreateMutexText = "Coudln't create FileDownloadQueue Mutex";

  virtual ~CFileDownloadQueue();
  CFileDownloadQueue(const CFileDownloadQueue&) = delete;
  CFileDownloadQueue& operator=(const CFileDownloadQueue&) = delete;

  const std::string& path() const { return path_; }

  // Under the lock: reads the queue (a missing or damaged file counts as empty) and appends
  // `batch` unless a matching batch (BatchesMatch) is queued already; kOk in both cases. A file
  // with an incomplete Entry answers kFailed and nothing is added.
  QueueStatus AddBatch(const CFileDownloadBatch& batch);
  // AddBatch of one entry (no copy target), with the running toolbar's version and an empty
  // LastUpdateCheck.
  QueueStatus AddFile(const std::string& url, const std::string& filename,
                      bool require_valid_xml_feed);
  // AddBatch of each of `batches` in order, in one read-modify-write under the lock: a batch that
  // matches one queued already, or one added before it in the same call, is skipped. The file is
  // rewritten only when something was added. A queue with many feeds due at once costs one read
  // and one write, not one of each per feed.
  QueueStatus AddBatches(const CFileDownloadBatchList& batches);
  // The batch AddFile adds.
  static CFileDownloadBatch FileBatch(const std::string& url, const std::string& filename,
                                      bool require_valid_xml_feed);
  // Under the lock: the first queued batch into `batch`. kEmpty for a readable queue without
  // batches; kAborted or kFailed as ReadAll. `batch` is changed only on kOk.
  QueueStatus PeekFirst(CFileDownloadBatch& batch);
  // Under the lock: erases the first queued batch that matches `batch` and rewrites the file.
  // kOk also when nothing matched (nothing is written then).
  QueueStatus RemoveBatch(const CFileDownloadBatch& batch);

  // No lock. The whole queue into `list`: kOk; kAborted (missing, unreadable or not well-formed;
  // `list` untouched); kFailed (an Entry lacks a child; `list` then holds the batches read
  // before it).
  QueueStatus ReadAll(CFileDownloadBatchList& list) const;
  // No lock. Rewrites the whole file; kFailed when it cannot be written.
  QueueStatus WriteAll(const CFileDownloadBatchList& list) const;

  // Some batch of `list` matches `batch`.
  static bool ContainsBatch(const CFileDownloadBatchList& list, const CFileDownloadBatch& batch);
  // Same number of entries, and every entry of `a` has an entry in `b` with the same Url or the
  // same Filename (exact comparison). Version and time stamp are not compared.
  static bool BatchesMatch(const CFileDownloadBatch& a, const CFileDownloadBatch& b);

 private:
  CFileDownloadQueue(std::string path, std::unique_ptr<platform::sync::NamedMutex> mutex);

  std::string path_;
  std::unique_ptr<platform::sync::NamedMutex> mutex_;
};

// The name of the queue file in the user data folder.
inline constexpr const char* kDownloadQueueFileName = "downloadQueue.xml";

// The queue of the user data folder (UserDataFolder() + "downloadQueue.xml"); null when the folder
// or the mutex cannot be had.
std::unique_ptr<CFileDownloadQueue> OpenUserDownloadQueue();
