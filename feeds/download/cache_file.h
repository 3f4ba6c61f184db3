#pragma once

#include <string>
#include <string_view>

#include "feeds/download/download_file.h"

// Cache files: every downloaded document lives in the user data folder under the 40 upper-case
// hexadecimal digits of the SHA-1 digest of its address in lower case (ASCII letters folded),
// without extension. The name never depends on the downloaded bytes, only on the address.
// All functions: any thread.

enum class FetchIfMissing { kNo, kYes };

// The 40 digits for `url`: the same whatever the case of its letters.
std::string CacheFileName(std::string_view url);

// The cache path of `url` (user data folder + CacheFileName). With FetchIfMissing::kYes and no
// such file, the document is fetched at once in the calling thread (DownloadFile with `context`);
// when it still does not exist afterwards, context.publish runs for (url, path), which puts the
// brand's stand-in for an unavailable feed there. Answers "" only when the user data folder
// cannot be resolved.
std::string CacheFileForUrl(std::string_view url, FetchIfMissing fetch, FeedCheck check,
                            const DownloadContext& context = {});

// False when the cache file of `url` does not exist; otherwise true while the current time
// (platform::time::CurrentClock(), so tests can set it) is not later than the file's last-write
// time plus `time_to_live_minutes`.
bool IsCacheFresh(std::string_view url, unsigned time_to_live_minutes);
// The same for a cache file whose path is known (a caller going through many feeds finds the
// user data folder once).
bool IsCacheFileFresh(const std::string& path, unsigned time_to_live_minutes);

// The brand's stand-in for a feed that cannot be fetched, in the user data folder.
inline constexpr const char* kFeedNotAvailableFileName = "feednotavailable.xml";

// When `cache_path` does not exist, copies feednotavailable.xml of the user data folder there.
// True when `cache_path` exists afterwards. The default DownloadContext::publish does just this.
bool PlaceFeedNotAvailable(const std::string& cache_path);
