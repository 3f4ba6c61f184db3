#include "feeds/list/feed_list.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "feeds/list/file_mutex_name.h"
#include "feeds/parse/xml_readers.h"
#include "host/lock_mutex.h"
#include "host/named_objects.h"
#include "platform/fs/file_system.h"
#include "platform/xml/document.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

constexpr std::array<std::string_view, 4> kFieldNames = {"Url", "Name", "TimeToLive", "Disabled"};

// The four field elements of one Entry, in order, or nothing when the entry breaks the format.
std::optional<std::array<Node, 4>> EntryFields(const Node& entry) {
  std::array<Node, 4> fields;
  Node node = entry.FirstChild();
  for (std::size_t i = 0; i < fields.size(); ++i, node = node.NextSibling()) {
    if (!node || node.Name() != kFieldNames[i]) return std::nullopt;
    fields[i] = node;
  }
  return fields;
}

std::optional<CFeedListEntry> ReadEntry(const Node& element) {
  auto fields = EntryFields(element);
  if (!fields) return std::nullopt;
  const std::string disabled = (*fields)[3].Text();
  if (disabled != "true" && disabled != "false") return std::nullopt;
  CFeedListEntry entry;
  entry.Url = (*fields)[0].Text();
  entry.Name = (*fields)[1].Text();
  ScanDecimalInt((*fields)[2].Text(), &entry.TimeToLive);
  entry.Disabled = disabled == "true";
  return entry;
}

platform::Status AppendField(Document& document, Node& parent, std::string_view name,
                             std::string_view text) {
  Node field = document.CreateElement(name);
  if (auto status = field.SetText(text); !status) return status;
  return parent.AppendChild(field);
}

platform::Status AppendEntry(Document& document, Node& root, const CFeedListEntry& entry) {
  Node element = document.CreateElement("Entry");
  const std::string minutes = std::to_string(entry.TimeToLive);
  const std::string_view fields[] = {entry.Url, entry.Name, minutes,
                                     entry.Disabled ? "true" : "false"};
  for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
    if (auto status = AppendField(document, element, kFieldNames[i], fields[i]); !status) {
      return status;
    }
  }
  return root.AppendChild(element);
}

bool TooLarge(const std::string& path) {
  auto attributes = platform::fs::GetAttributes(path);
  return attributes && attributes->size > CFeedList::kMaxFileBytes;
}

}  // namespace

platform::Result<std::unique_ptr<CFeedList>> CFeedList::Create(std::string path) {
  auto mutex = CreateNamedMutex(FileMutexName(path));
  if (!mutex) return platform::kErrorGenericFailure;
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
  if (loaded == FeedListLoad::kAborted && !platform::fs::Exists(path_)) {
    entries_.clear();
  } else if (loaded != FeedListLoad::kSuccess) {
    // A damaged list is the user's only copy: writing over it would lose every entry.
    return platform::kErrorInvalidData;
  }
  if (!change(entries_)) return platform::Status::Ok();
  return SaveLocked();
}

FeedListLoad CFeedList::LoadLocked() {
  auto document = Document::Create();
  if (!document) return FeedListLoad::kFailed;
  if (TooLarge(path_) || !(*document)->Load(path_)) return FeedListLoad::kAborted;
  Node root = (*document)->DocumentElement();
  if (root.Name() != "FeedList") return FeedListLoad::kFailed;
  entries_.clear();
  for (const Node& element : root.GetElementsByTagName("Entry")) {
    std::optional<CFeedListEntry> entry = ReadEntry(element);
    if (!entry) return FeedListLoad::kFailed;
    entries_.push_back(std::move(*entry));
  }
  return FeedListLoad::kSuccess;
}

platform::Status CFeedList::SaveLocked() const {
  auto document = Document::Create();
  if (!document) return document.status();
  Node root = (*document)->CreateElement("FeedList");
  if (auto status = (*document)->SetDocumentElement(root); !status) return status;
  for (const CFeedListEntry& entry : entries_) {
    if (auto status = AppendEntry(**document, root, entry); !status) return status;
  }
  return (*document)->Save(path_);
}
