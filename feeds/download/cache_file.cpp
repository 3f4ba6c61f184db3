#include "feeds/download/cache_file.h"

#include <chrono>

#include "config/data_folders.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "platform/time/clock.h"
#include "support/sha1.h"

namespace {

std::chrono::system_clock::time_point ToWallTime(const platform::fs::FileTime& time) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(time.seconds) + std::chrono::nanoseconds(time.nanoseconds)));
}

std::string CachePath(std::string_view url) {
  auto folder = UserDataFolder();
  return folder ? *folder + CacheFileName(url) : std::string();
}

}  // namespace

std::string CacheFileName(std::string_view url) {
  std::string lower = platform::AsciiLower(url);
  CSHA1 sha1;
  sha1.Update(lower.data(), lower.size());
  sha1.Final();
  char hex[41] = "";
  sha1.ReportHash(hex, CSHA1::REPORT_HEX);
  return hex;
}

std::string CacheFileForUrl(std::string_view url, FetchIfMissing fetch, FeedCheck check,
                            const DownloadContext& context) {
  std::string path = CachePath(url);
  if (path.empty() || fetch == FetchIfMissing::kNo || platform::fs::Exists(path)) return path;
  std::string address(url);
  (void)DownloadFile(address, path, check, context);
  if (!platform::fs::Exists(path)) {
    if (context.publish) {
      context.publish(address, path);
    } else {
      (void)PlaceFeedNotAvailable(path);
    }
  }
  return path;
}

bool IsCacheFresh(std::string_view url, unsigned time_to_live_minutes) {
  return IsCacheFileFresh(CachePath(url), time_to_live_minutes);
}

bool IsCacheFileFresh(const std::string& path, unsigned time_to_live_minutes) {
  if (path.empty()) return false;
  auto written = platform::fs::LastWriteTime(path);
  if (!written) return false;
  // Compared as time elapsed since the write, in whole minutes first: a time to live of some 292
  // years or more would wrap if added to the write time in the clock's own unit.
  using std::chrono::minutes;
  const auto elapsed = platform::time::CurrentClock().WallNow() - ToWallTime(*written);
  if (elapsed <= elapsed.zero()) return true;  // a clock set back
  const minutes time_to_live(time_to_live_minutes);
  const minutes elapsed_minutes = std::chrono::duration_cast<minutes>(elapsed);
  if (elapsed_minutes != time_to_live) return elapsed_minutes < time_to_live;
  return elapsed == time_to_live;  // in the last minute: exact (representable, as elapsed is)
}

bool PlaceFeedNotAvailable(const std::string& cache_path) {
  if (platform::fs::Exists(cache_path)) return true;
  auto folder = UserDataFolder();
  if (!folder) return false;
  // The copy keeps the stand-in's own (old) last-write time, so the next freshness check finds
  // this cache file stale and queues a real download again.
  (void)platform::fs::CopyFile(*folder + kFeedNotAvailableFileName, cache_path,
                               platform::fs::Overwrite::kFailIfExists);
  return platform::fs::Exists(cache_path);
}
