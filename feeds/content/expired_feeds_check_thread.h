#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "feeds/content/expired_feeds_check.h"

// The freshness check off the toolbar windows' threads: one thread per process runs the checks
// that its windows ask for, one after another, so that reading a long feed list and rewriting the
// download queue never holds up a window. The check itself keeps its mutex and its registry
// timer, so a check asked for in every window of every process still runs about once a minute.
//
// A request made while an earlier one still waits to start takes its place: the earlier one's
// `done` is told at once, in the thread that asked, that it did not run. Windows asking while the
// thread is busy are so checked once, with what was asked last.

// Asks for one check of `sources` and returns at once with the request's number (never 0).
// `done`, when given, runs on the check thread afterwards with the check's answer (whether the
// timer was due), or with false as said above, at ForgetExpiredFeedsCheck or at
// StopExpiredFeedsChecks. Any thread.
std::uint64_t RequestExpiredFeedsCheck(ExpiredFeedsSources sources,
                                       std::function<void(bool ran)> done = {});

// Makes sure request `number` is over when this returns: dropped while it waits, waited for
// while it runs (a check's file work only). Any thread but the check thread.
void ForgetExpiredFeedsCheck(std::uint64_t number);

// Drops the request that waits, lets a check under way finish and ends the thread; a later
// request starts it again. Also run when the module's static objects go. Any thread but the
// check thread.
void StopExpiredFeedsChecks();

// A window's requests: each asks anew, and the last is forgotten when the object goes, so that no
// check asked for by a window still runs once the window is gone. One thread.
class ExpiredFeedsCheckRequests {
 public:
  ExpiredFeedsCheckRequests() = default;
  ~ExpiredFeedsCheckRequests() { ForgetExpiredFeedsCheck(last_); }
  ExpiredFeedsCheckRequests(const ExpiredFeedsCheckRequests&) = delete;
  ExpiredFeedsCheckRequests& operator=(const ExpiredFeedsCheckRequests&) = delete;

  void Request(ExpiredFeedsSources sources) {
    last_ = RequestExpiredFeedsCheck(std::move(sources));
  }

 private:
  std::uint64_t last_ = 0;
};
