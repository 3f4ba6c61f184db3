#pragma once

#include <functional>

#include "feeds/content/expired_feeds_check.h"

// The freshness check off the toolbar windows' threads: one thread per process runs the checks
// that its windows ask for, one after another, so that reading a long feed list and rewriting the
// download queue never holds up a window. The check itself keeps its mutex and its registry
// timer, so a check asked for in every window of every process still runs about once a minute.
//
// A request made while an earlier one still waits to start takes its place: the earlier one's
// `done` is told at once, in the thread that asked, that it did not run. Windows asking while the
// thread is busy are so checked once, with what was asked last.

// Asks for one check of `sources` and returns at once. `done`, when given, runs on the check
// thread afterwards with the check's answer (whether the timer was due), or as said above or
// at StopExpiredFeedsChecks with false. Any thread.
void RequestExpiredFeedsCheck(ExpiredFeedsSources sources, std::function<void(bool ran)> done = {});

// Drops the request that waits, lets a check under way finish and ends the thread; a later
// request starts it again. Also run when the module's static objects go. Any thread but the
// check thread.
void StopExpiredFeedsChecks();
