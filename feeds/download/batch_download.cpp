/*
 * Carries out one download batch in two steps: FetchBatch downloads and checks the files,
 * PlaceBatch copies them to their targets. Every path in the batch is checked before the first
 * request, so one bad entry stops the whole batch with nothing fetched. Copying is kept out of
 * FetchBatch, so a failure halfway leaves the copy targets untouched.
 */
#include "feeds/download/batch_download.h"

#include <algorithm>

#include "config/options.h"
#include "feeds/download/brand_file_name.h"
#include "feeds/parse/feed_channel.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"

namespace {

constexpr DownloadOutcome kDrop{false, true};

// A brand file is copied only over a brand file: never over the feed list, the queue or a cache.
bool IsBrandFileIn(const std::string& folder, const std::string& path) {
  // The order matters: IsPlainFileIn proves that the path is longer than the folder, without which
  // substr could throw.
  return IsPlainFileIn(folder, path) &&
         IsBrandFileName(std::string_view(path).substr(folder.size()));
}

bool PathsAllowed(const CFileDownloadBatch& batch, const std::string& data_folder) {
  return std::all_of(batch.Entries.begin(), batch.Entries.end(), [&](const auto& entry) {
    return IsPlainFileIn(data_folder, entry.Filename) &&
           (entry.CopyToFilename.empty() || IsBrandFileIn(data_folder, entry.CopyToFilename));
  });
}

void CopyIntoPlace(const std::string& from, const std::string& to) {
  // An existing target may be read-only, which could make the replacing copy fail.
  if (platform::fs::Exists(to)) (void)platform::fs::SetReadOnly(to, false);
  (void)platform::fs::CopyFile(from, to, platform::fs::Overwrite::kReplace);
}

void StoreLastUpdateCheck(const std::string& stamp) {
  namespace reg = platform::registry;
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  if (key) (void)key->WriteString("LastUpdateCheckTimestamp", stamp);
}

}  // namespace

bool IsPlainFileIn(const std::string& folder, const std::string& path) {
  // compare answers nonzero when the path does not start with the folder. The size test before it
  // ensures that at least one character of name follows.
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder)) {
    return false;
  }
  std::string_view name = std::string_view(path).substr(folder.size());
  return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

DownloadOutcome FetchBatch(const CFileDownloadBatch& batch, const std::string& toolbar_version,
                           const std::string& data_folder, const DownloadContext& context) {
  if (batch.ToolbarVersion != toolbar_version || !PathsAllowed(batch, data_folder)) return kDrop;
  for (const CFileDownloadEntry& entry : batch.Entries) {
    FeedCheck check = entry.RequireValidXmlFeed ? FeedCheck::kRequireFeed : FeedCheck::kNone;
    DownloadOutcome outcome = DownloadFile(entry.Url, entry.Filename, check, context);
    if (!outcome.ok) return outcome;
    // The ending comes from the copy target but the content from the fetched file, whose own name
    // may have no extension. An empty target has no such ending, so this check passes it.
    if (RequiresWellFormedXml(entry.CopyToFilename) && !IsWellFormedXmlFile(entry.Filename)) {
      return kDrop;
    }
  }
  return {true, false};
}

void PlaceBatch(const CFileDownloadBatch& batch) {
  for (const CFileDownloadEntry& entry : batch.Entries) {
    if (!entry.CopyToFilename.empty()) CopyIntoPlace(entry.Filename, entry.CopyToFilename);
  }
  // Without a stamp the fetched files are themselves the result and must stay.
  if (batch.LastUpdateCheck.empty()) return;
  // A separate loop, so that no fetched file is deleted before every copy has been tried.
  for (const CFileDownloadEntry& entry : batch.Entries) {
    (void)platform::fs::DeleteFile(entry.Filename);
  }
  StoreLastUpdateCheck(batch.LastUpdateCheck);
}
