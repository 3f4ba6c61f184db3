/*
 * Stores the download batches as one file that is rewritten whole. Each change takes the named
 * mutex made from the path, reads the list, edits it in memory and replaces the file, all before
 * the mutex is released. ReadAll and WriteAll lock nothing themselves, because the operations that
 * call them already hold the mutex. Adding goes on after an aborted read as if the queue were
 * empty, while peeking and removing hand that status to their caller.
 */
#include "feeds/download/file_download_queue.h"

#include <algorithm>
#include <unordered_set>

#include "config/data_folders.h"
#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "feeds/download/download_queue_document.h"
#include "feeds/list/file_mutex_name.h"
#include "platform/fs/file_system.h"
#include "resources/ostrin/strings.h"

namespace {

// The queue is a handful of small batches; anything far larger is not a queue this toolbar wrote.
constexpr std::uint64_t kMaxQueueFileBytes = 8u << 20;

}  // namespace

platform::Result<std::unique_ptr<CFileDownloadQueue>> CFileDownloadQueue::Create(std::string path) {
  std::unique_ptr<platform::sync::NamedMutex> mutex = CreateNamedMutex(FileMutexName(path));
  if (!mutex) return platform::kErrorInvalidHandle;
  // The constructor is private, which rules out make_unique here.
  return std::unique_ptr<CFileDownloadQueue>(
      new CFileDownloadQueue(std::move(path), std::move(mutex)));
}

CFileDownloadQueue::CFileDownloadQueue(std::string path,
                                       std::unique_ptr<platform::sync::NamedMutex> mutex)
    : path_(std::move(path)), mutex_(std::move(mutex)) {}

CFileDownloadQueue::~CFileDownloadQueue() = default;

QueueStatus CFileDownloadQueue::AddBatch(const CFileDownloadBatch& batch) {
  // Held until return. If the read came before the lock, two writers could extend the same old
  // list and the later write would drop the other's batch.
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  CFileDownloadBatchList list;
  QueueStatus read = ReadAll(list);
  // Only kFailed stops the call. After kAborted the list is still empty, so the write below
  // creates the file or replaces the unreadable one.
  if (read == QueueStatus::kFailed) return read;
  if (ContainsBatch(list, batch)) return QueueStatus::kOk;
  list.push_back(batch);
  return WriteAll(list);
}

namespace {

// What matches a batch of one entry, looked up by address and file name instead of compared
// batch by batch: a queue may hold a batch for every feed of a long list.
class SingleFileBatches {
 public:
  void Insert(const CFileDownloadBatch& batch) {
    // A match needs equal entry counts, so a batch of several entries could never match a batch of
    // one and is left out.
    if (batch.Entries.size() != 1) return;
    urls_.insert(batch.Entries[0].Url);
    filenames_.insert(batch.Entries[0].Filename);
  }
  // Reads Entries[0] unchecked: call it only with a batch of exactly one entry, as AddBatches
  // does.
  bool Matches(const CFileDownloadBatch& batch) const {
    return urls_.contains(batch.Entries[0].Url) || filenames_.contains(batch.Entries[0].Filename);
  }

 private:
  std::unordered_set<std::string> urls_;
  std::unordered_set<std::string> filenames_;
};

}  // namespace

QueueStatus CFileDownloadQueue::AddBatches(const CFileDownloadBatchList& batches) {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  CFileDownloadBatchList list;
  QueueStatus read = ReadAll(list);
  if (read == QueueStatus::kFailed) return read;
  SingleFileBatches single;
  for (const CFileDownloadBatch& queued : list) single.Insert(queued);
  bool added = false;
  for (const CFileDownloadBatch& batch : batches) {
    // Batches of several entries, or of none, are compared with the whole list, which by now
    // includes those appended earlier in this call.
    const bool queued =
        batch.Entries.size() == 1 ? single.Matches(batch) : ContainsBatch(list, batch);
    if (queued) continue;
    list.push_back(batch);
    // Lets later batches of the same call match this one; the sets would otherwise know only what
    // the file held.
    single.Insert(batch);
    added = true;
  }
  return added ? WriteAll(list) : QueueStatus::kOk;
}

CFileDownloadBatch CFileDownloadQueue::FileBatch(const std::string& url,
                                                 const std::string& filename,
                                                 bool require_valid_xml_feed) {
  CFileDownloadBatch batch;
  batch.Entries.push_back({url, filename, require_valid_xml_feed, ""});
  batch.ToolbarVersion = resources::ostrin::ResourceString(resources::ostrin::kIdsVersion);
  return batch;
}

QueueStatus CFileDownloadQueue::AddFile(const std::string& url, const std::string& filename,
                                        bool require_valid_xml_feed) {
  return AddBatch(FileBatch(url, filename, require_valid_xml_feed));
}

QueueStatus CFileDownloadQueue::PeekFirst(CFileDownloadBatch& batch) {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  CFileDownloadBatchList list;
  QueueStatus read = ReadAll(list);
  // A missing file therefore answers kAborted, and kEmpty means that a queue was read and held no
  // batch.
  if (read != QueueStatus::kOk) return read;
  if (list.empty()) return QueueStatus::kEmpty;
  batch = std::move(list.front());
  return QueueStatus::kOk;
}

QueueStatus CFileDownloadQueue::RemoveBatch(const CFileDownloadBatch& batch) {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  CFileDownloadBatchList list;
  QueueStatus read = ReadAll(list);
  // Unlike adding, a removal never replaces a file it could not read.
  if (read != QueueStatus::kOk) return read;
  auto found = std::find_if(list.begin(), list.end(), [&](const CFileDownloadBatch& queued) {
    return BatchesMatch(queued, batch);
  });
  if (found == list.end()) return QueueStatus::kOk;
  // One batch goes per call; a further match stays queued.
  list.erase(found);
  return WriteAll(list);
}

QueueStatus CFileDownloadQueue::ReadAll(CFileDownloadBatchList& list) const {
  auto attributes = platform::fs::GetAttributes(path_);
  // The size comes from the attributes, so an oversized file is refused before its content is
  // loaded.
  if (!attributes || attributes->is_folder || attributes->size > kMaxQueueFileBytes) {
    return QueueStatus::kAborted;
  }
  auto bytes = platform::fs::ReadWholeFile(path_);
  if (!bytes) return QueueStatus::kAborted;
  return ParseDownloadQueue(*bytes, list);
}

QueueStatus CFileDownloadQueue::WriteAll(const CFileDownloadBatchList& list) const {
  std::string text = SerializeDownloadQueue(list);
  // Without any text the old file is left in place.
  if (text.empty()) return QueueStatus::kFailed;
  return platform::fs::ReplaceFileAtomically(path_, text).ok() ? QueueStatus::kOk
                                                               : QueueStatus::kFailed;
}

bool CFileDownloadQueue::ContainsBatch(const CFileDownloadBatchList& list,
                                       const CFileDownloadBatch& batch) {
  return std::any_of(list.begin(), list.end(),
                     [&](const CFileDownloadBatch& queued) { return BatchesMatch(queued, batch); });
}

// The check runs one way, from `a` to `b`, so argument order can matter; the callers here pass the
// queued batch first. With a = (u1,f1),(u1,f2) and b = (u1,f9),(u3,f3) both entries of `a` find
// the first of `b`, but with the two swapped (u3,f3) finds no partner. Two batches without entries
// match.
bool CFileDownloadQueue::BatchesMatch(const CFileDownloadBatch& a, const CFileDownloadBatch& b) {
  if (a.Entries.size() != b.Entries.size()) return false;
  return std::all_of(a.Entries.begin(), a.Entries.end(), [&](const CFileDownloadEntry& x) {
    return std::any_of(b.Entries.begin(), b.Entries.end(), [&](const CFileDownloadEntry& y) {
      return x.Url == y.Url || x.Filename == y.Filename;
    });
  });
}

std::unique_ptr<CFileDownloadQueue> OpenUserDownloadQueue() {
  auto folder = UserDataFolder();
  if (!folder) return nullptr;
  // The name is appended directly, so the folder must already end in a separator.
  auto queue = CFileDownloadQueue::Create(*folder + kDownloadQueueFileName);
  return queue ? std::move(*queue) : nullptr;
}
