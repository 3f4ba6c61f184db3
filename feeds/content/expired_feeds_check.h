#pragma once

#include <memory>

#include "platform/sync/named_mutex.h"

class BrandConfiguration;
struct Options;

// The periodic freshness check of one toolbar window: queues every stale feed of the feed list
// and every stale content button for download. The mutex "ZeltToolbar_CheckExpiredFeeds_<band
// CLSID>" serialises the check across windows and processes, and the registry timer
// "CheckExpiredFeeds" lets it run at most about once a minute for all of them together.
//
// Threads: the window's thread. Failures are silent (a list that does not load is skipped; a
// missing mutex runs the check unlocked).
class CExpiredFeedsCheck {
 public:
  CExpiredFeedsCheck();
  ~CExpiredFeedsCheck();
  CExpiredFeedsCheck(const CExpiredFeedsCheck&) = delete;
  CExpiredFeedsCheck& operator=(const CExpiredFeedsCheck&) = delete;

  // One check: unless the timer is not yet due, each enabled feed in list order whose cache is
  // not fresh for its TimeToLive is queued with feed validation, then each shown content button
  // with cachelocal whose cache is not fresh for its cachettl, without validation; then the
  // timer is set to one minute. Answers whether the check ran (the timer was due).
  bool Run(const BrandConfiguration& brand, const Options& options);

 private:
  std::unique_ptr<platform::sync::NamedMutex> mutex_;
};
