/*
 * Keeps the feed list's in-memory entries in step with its file, under a named mutex derived from
 * the path. Load, Save and Modify take the mutex and then call LoadLocked and SaveLocked, which
 * take no lock themselves; that split lets Modify run a load and a save inside one hold.
 * Translating between entries and XML is left to ReadFeedListDocument and WriteFeedListDocument.
 */
#include "feeds/list/feed_list.h"

#include <algorithm>

#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "feeds/list/feed_list_document.h"
#include "feeds/list/file_mutex_name.h"
#include "platform/fs/file_system.h"
#include "platform/xml/document.h"

namespace {

using platform::xml::Document;

// A file whose attributes cannot be had counts as not too large, so a missing file goes on to the
// document's own Load, which fails. A file of exactly 16u << 20 = 16,777,216 bytes is still read.
bool TooLarge(const std::string& path) {
  auto attributes = platform::fs::GetAttributes(path);
  return attributes && attributes->size > CFeedList::kMaxFileBytes;
}

}  // namespace

platform::Result<std::unique_ptr<CFeedList>> CFeedList::Create(std::string path) {
  auto mutex = CreateNamedMutex(FileMutexName(path));
  if (!mutex) return platform::kErrorGenericFailure;
  // The constructor is protected, so std::make_unique could not reach it.
  return std::unique_ptr<CFeedList>(new CFeedList(std::move(path), std::move(mutex)));
}

CFeedList::CFeedList(std::string path, std::unique_ptr<platform::sync::NamedMutex> mutex)
    : path_(std::move(path)), mutex_(std::move(mutex)) {}

CFeedList::~CFeedList() = default;

FeedListLoad CFeedList::Load() {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  return LoadLocked();
}

platform::Status CFeedList::Save() {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  return SaveLocked();
}

bool CFeedList::ContainsUrl(std::string_view url) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const CFeedListEntry& entry) { return entry.Url == url; });
}

bool CFeedList::ReplaceByName(const CFeedListEntry& entry) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const CFeedListEntry& e) { return e.Name == entry.Name; });
  if (found == entries_.end()) return false;
  *found = entry;
  return true;
}

platform::Status CFeedList::Modify(
    const std::function<bool(std::vector<CFeedListEntry>& entries)>& change) {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  const FeedListLoad loaded = LoadLocked();
  // Tells a missing file from one that is present but unreadable, while the mutex is still held.
  // An aborted load leaves the earlier entries in place, so without the clear they would be saved
  // into the new file.
  if (loaded == FeedListLoad::kAborted && !platform::fs::Exists(path_)) {
    entries_.clear();
  } else if (loaded != FeedListLoad::kSuccess) {
    // A damaged list is the user's only copy: writing over it would lose every entry.
    return platform::kErrorInvalidData;
  }
  // A false answer skips the save but does not undo what the change did to the entries in memory.
  if (!change(entries_)) return platform::Status::Ok();
  return SaveLocked();
}

FeedListLoad CFeedList::LoadLocked() {
  auto document = Document::Create();
  if (!document) return FeedListLoad::kFailed;
  if (TooLarge(path_) || !(*document)->Load(path_)) return FeedListLoad::kAborted;
  return ReadFeedListDocument(**document, &entries_);
}

platform::Status CFeedList::SaveLocked() const {
  auto document = Document::Create();
  if (!document) return document.status();
  // The document is complete in memory before the path is written, so a failure here leaves the
  // file as it was.
  if (auto status = WriteFeedListDocument(entries_, document->get()); !status) return status;
  return (*document)->Save(path_);
}
