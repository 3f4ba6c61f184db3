#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sync/named_mutex.h"

class BrandConfiguration;
struct Options;

// What one freshness check looks at, copied out of the brand configuration and the window's
// options so that the check can run on another thread: the user data folder, whose feed list is
// read at check time, and the content buttons that are shown and cache their content locally.
struct ExpiredFeedsSources {
  struct Content {
    std::string url;
    unsigned time_to_live_minutes = 0;
  };
  std::string user_data_folder;  // ends with the separator, as BrandConfiguration keeps it
  std::vector<Content> buttons;
};

// The sources of a check for a window showing `brand` with `options`. Reads no file.
ExpiredFeedsSources ExpiredFeedsSourcesOf(const BrandConfiguration& brand, const Options& options);

// The periodic freshness check: queues every stale feed of the feed list and every stale content
// button for download. The mutex "ZeltToolbar_CheckExpiredFeeds_<band CLSID>" serialises the
// check across windows, threads and processes, and the registry timer "CheckExpiredFeeds" lets
// it run at most about once a minute for all of them together.
//
// Threads: one object is used by one thread at a time (toolbar windows run it on the process's
// check thread, expired_feeds_check_thread.h). Failures are silent (a list that does not load is
// skipped; a missing mutex runs the check unlocked).
class CExpiredFeedsCheck {
 public:
  CExpiredFeedsCheck();
  ~CExpiredFeedsCheck();
  CExpiredFeedsCheck(const CExpiredFeedsCheck&) = delete;
  CExpiredFeedsCheck& operator=(const CExpiredFeedsCheck&) = delete;

  // One check: unless the timer is not yet due, each enabled feed in list order whose cache is
  // not fresh for its TimeToLive is queued with feed validation, then each of the sources'
  // buttons whose cache is not fresh for its minutes, without validation, all in one locked
  // read-modify-write of the queue; when anything was queued the download workers are told
  // (AnnounceQueuedDownloads). Then the timer is set to one minute. Answers whether the check
  // ran (the timer was due).
  bool Run(const ExpiredFeedsSources& sources);
  bool Run(const BrandConfiguration& brand, const Options& options) {
    return Run(ExpiredFeedsSourcesOf(brand, options));
  }

 private:
  std::unique_ptr<platform::sync::NamedMutex> mutex_;
};
