#include "feeds/list/brand_merge_record.h"

#include <chrono>
#include <optional>

#include "config/options.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"

namespace {

namespace reg = platform::registry;

constexpr const char* kRecordValue = "BrandFeedsMerged";
// Longer than the tick of any file system clock the data folder is likely to live on.
constexpr std::chrono::seconds kSettled{2};

void AppendField(std::string& out, const std::string& field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

// The list file's identity, size and time, or nothing when it is no file. `settled`: also
// nothing while its last write is too recent to tell from a later one.
std::optional<std::string> FileStamp(const std::string& path, bool settled) {
  auto attributes = platform::fs::GetAttributes(path);
  if (!attributes.ok() || attributes->is_folder) return std::nullopt;
  const platform::fs::FileTime& written = attributes->last_write;
  if (settled) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto write =
        std::chrono::seconds(written.seconds) + std::chrono::nanoseconds(written.nanoseconds);
    if (now < write + kSettled) return std::nullopt;
  }
  return std::to_string(attributes->device) + ' ' + std::to_string(attributes->inode) + ' ' +
         std::to_string(attributes->size) + ' ' + std::to_string(written.seconds) + '.' +
         std::to_string(written.nanoseconds);
}

// Every field length-prefixed, so that no text of an address or a name can pass for another.
std::string Record(const std::string& path, const std::string& stamp,
                   const std::vector<BrandFeed>& feeds) {
  std::string record;
  AppendField(record, path);
  AppendField(record, stamp);
  for (const BrandFeed& feed : feeds) {
    AppendField(record, feed.Url);
    AppendField(record, feed.Name);
    record += std::to_string(feed.TimeToLive);
    record += feed.Disabled ? ",1;" : ",0;";
  }
  return record;
}

}  // namespace

bool BrandFeedsAlreadyMerged(const std::string& path, const std::vector<BrandFeed>& feeds) {
  const std::optional<std::string> stamp = FileStamp(path, false);
  if (!stamp) return false;
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key.ok()) return false;
  auto stored = key->ReadString(kRecordValue);
  return stored.ok() && *stored == Record(path, *stamp, feeds);
}

void RecordBrandFeedsMerged(const std::string& path, const std::vector<BrandFeed>& feeds) {
  const std::optional<std::string> stamp = FileStamp(path, true);
  if (!stamp) return;
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  if (key.ok()) (void)key->WriteString(kRecordValue, Record(path, *stamp, feeds));
}
