#pragma once

#include <string>

#include "config/content_button.h"

class BrandConfiguration;
struct Options;

// Puts fresh content in place after a download (or after a fetch that found nothing):
//  1. a missing `cache_path` becomes a copy of feednotavailable.xml from the user data folder;
//  2. when `url` is the ticker's selected feed (options.TickerSelectedFeedUrl), the ticker page
//     (the ticker button's cachefilename) is made from it with the ticker's cachexslt;
//  3. every content button with cachelocal whose buttoncontenturl is `url` gets its local page:
//     the cache file transformed with its cachexslt, or, without one, an exact copy (a
//     read-only page is made writable first).
// Pages are replaced atomically; a failed transform leaves the previous page. The brand must
// have been read. Blocks (file work only, no network); any thread.
void PublishContentFile(const BrandConfiguration& brand, const Options& options,
                        const std::string& url, const std::string& cache_path);

// The same with the process's brand configuration and a snapshot of the process options: the
// form the download worker calls after each successful fetch.
void PublishContentFile(const std::string& url, const std::string& cache_path);

// The full path of `file_name` in the brand's user data folder ("" for an empty name).
std::string UserDataPath(const BrandConfiguration& brand, const std::string& file_name);
