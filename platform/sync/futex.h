#pragma once

#include <time.h>

#include <cstdint>
#include <optional>

#include "platform/sync/wait.h"

namespace platform::sync {

// Thin wrappers over the kernel's futex operations on words shared between processes. Every
// deadline is absolute on the monotonic clock; none means no limit. Each call answers 0 or the
// errno of the operation.

// The monotonic deadline `timeout` from now (none for kWaitForever).
std::optional<timespec> DeadlineAfter(Timeout timeout);

bool DeadlinePassed(const std::optional<timespec>& deadline);

// Sleeps while *word is `expected`, until woken or the deadline passes.
int FutexWait(std::uint32_t* word, std::uint32_t expected, const std::optional<timespec>& deadline);
void FutexWakeAll(std::uint32_t* word);

// The priority-inheritance lock: the kernel keeps the owner's thread id in the word, hands the
// lock to a waiter when the owner dies, and answers ESRCH when the word names a thread that no
// longer exists.
int FutexLockPi(std::uint32_t* word, const std::optional<timespec>& deadline);
int FutexUnlockPi(std::uint32_t* word);

// The kernel's id of the calling thread, as the futex words hold it.
std::uint32_t CurrentThreadId();
// Whether no thread has this id any more (it ended, or is a process that only waits to be
// reaped); a thread that cannot be seen counts as alive.
bool ThreadHasEnded(std::uint32_t thread_id);

}  // namespace platform::sync
