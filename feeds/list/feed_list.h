#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "feeds/list/feed_list_entry.h"
#include "platform/base/result.h"
#include "platform/sync/named_mutex.h"

// How a Load ended.
enum class FeedListLoad {
  kSuccess,  // the file was read whole; entries() holds exactly its entries
  kAborted,  // the file is missing, too large or not well-formed XML; entries() is unchanged
  kFailed,   // the root is not FeedList or no document could be made (entries() unchanged), or
             // an Entry breaks the format (entries() holds the entries read before it)
};

// The user's list of content feeds, kept in feedlist.xml (root FeedList; per feed one Entry with
// exactly Url, Name, TimeToLive, Disabled in this order; Disabled is "true" or "false").
//
// Every user of the list makes its own CFeedList on the file, loads it, works on the in-memory
// entries and saves them back. Load and Save each hold the file's named mutex (FileMutexName of
// the path) for their own length only, so they never see half a file; a Load followed later by a
// Save is not atomic, and of two such writers the last save wins. Modify holds the mutex from its
// load through its save, and is what a caller that adds or changes a few entries should use.
//
// Threads: one CFeedList is used by one thread at a time; any number of objects on the same file
// may live at once in different threads and processes. Errors: Load and Modify answer their
// outcome; Save and Modify answer the document service's failure as a Status.
class CFeedList {
 public:
  // Files larger than this are not read (Load answers kAborted).
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // Creates or opens the file's named mutex, not owned; the list starts empty and the file is
  // not read. Fails (the mutex's error, or kErrorGenericFailure) when the mutex cannot be had;
  // callers then skip the operation that needed the list.
  static platform::Result<std::unique_ptr<CFeedList>> Create(std::string path);

  virtual ~CFeedList();
  CFeedList(const CFeedList&) = delete;
  CFeedList& operator=(const CFeedList&) = delete;

  // Replaces the entries with those of the file, under the mutex. See FeedListLoad.
  virtual FeedListLoad Load();
  // Writes the whole list to the file (atomically: readers see the old file or the new one),
  // under the mutex; a file written by Save loads back equal, except for Image, which is never
  // saved. Answers the first failure of the document service.
  [[nodiscard]] virtual platform::Status Save();
  // True if some entry's Url equals `url` exactly.
  virtual bool ContainsUrl(std::string_view url) const;
  // Overwrites all five fields of the first entry whose Name equals `entry.Name` exactly; false
  // (and nothing changed) when there is none.
  virtual bool ReplaceByName(const CFeedListEntry& entry);

  // One load-change-save under the mutex throughout, so that no other process's save falls in
  // between. `change` works on the freshly loaded entries and answers whether it changed them;
  // the list is saved only then. A file that is missing counts as an empty list; a file that
  // exists but does not load (kAborted for a present file, or kFailed) is left untouched, the
  // entries stay as that load left them, `change` is not called and the answer is
  // kErrorInvalidData. Answers the Save's status otherwise (success when nothing changed).
  [[nodiscard]] virtual platform::Status Modify(
      const std::function<bool(std::vector<CFeedListEntry>& entries)>& change);

  // The entries in list order, for reading, appending, editing and removing.
  std::vector<CFeedListEntry>& entries() { return entries_; }
  const std::vector<CFeedListEntry>& entries() const { return entries_; }
  const std::string& path() const { return path_; }

 protected:
  CFeedList(std::string path, std::unique_ptr<platform::sync::NamedMutex> mutex);

 private:
  FeedListLoad LoadLocked();
  platform::Status SaveLocked() const;

  std::vector<CFeedListEntry> entries_;
  std::string path_;
  std::unique_ptr<platform::sync::NamedMutex> mutex_;
};
