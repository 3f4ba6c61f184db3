#pragma once

#include <memory>
#include <string_view>

#include "platform/base/result.h"
#include "platform/sync/wait.h"

namespace platform::sync {

class SharedBlock;

// How a wait on a named event ended.
enum class EventWait {
  kSignalled,  // the event was set, or pulsed while this wait was under way
  kTimedOut,
  kFailed,
};

// A manual-reset event shared by every thread and process that opens the same name (naming and
// lifetime as for NamedMutex: "Global\" names are machine-wide, the object starts afresh, not
// signalled, once no process has it open).
//
// Set leaves the event signalled until Reset: every wait meanwhile ends at once. Pulse releases
// exactly the waits that are under way at that moment, in every process, and leaves the event
// not signalled, so a wait that starts after the pulse is not released by it.
//
// Implementation: a generation counter and a signalled flag in a shared file mapping; waiters
// sleep on the counter's futex, and Set and Pulse advance it, so a waiter that read the counter
// before the advance is released whether or not it was already asleep.
//
// Threads: every member may be called from any thread, concurrently.
class NamedEvent {
 public:
  // Creates the event, not signalled, or opens the existing one. Errors as NamedMutex::Create.
  static Result<std::unique_ptr<NamedEvent>> Create(std::string_view name);

  ~NamedEvent();
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  void Set();
  void Reset();
  void Pulse();
  // Waits up to `timeout` (kWaitForever: without limit) for the event.
  EventWait Wait(Timeout timeout);

 private:
  explicit NamedEvent(std::unique_ptr<SharedBlock> block);

  std::unique_ptr<SharedBlock> block_;
};

}  // namespace platform::sync
