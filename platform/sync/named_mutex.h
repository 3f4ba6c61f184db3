#pragma once

#include <memory>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/result.h"
#include "platform/sync/wait.h"

namespace platform {

// A release by a thread that does not own the mutex.
inline constexpr ErrorCode kErrorNotOwner = 288;

}  // namespace platform

namespace platform::sync {

class SharedBlock;

// How a wait on a named mutex ended.
enum class MutexWait {
  kAcquired,   // the calling thread owns the mutex (one level more if it already did)
  kAbandoned,  // the previous owner thread or process ended while holding it; the calling
               // thread owns it now, but whatever it guarded may be half-changed
  kTimedOut,   // another thread still owns it
  kFailed,     // the wait could not be made; the caller does not own the mutex
};

// A mutex shared by every thread and process that opens the same name.
//
// Names: any bytes. A name starting with "Global\" lives in the machine-wide namespace
// (GlobalRuntimeDir(), shared by every user of the machine); any other name lives in the user's
// namespace (UserRuntimeDir()). Mutexes, events and shared values share one namespace: opening a
// name as another kind of object than it was created as fails with kErrorInvalidHandle.
//
// Ownership is per thread and recursive: the owning thread may wait again and must release once
// per successful wait. Ownership belongs to the object, not to a handle: two handles of the same
// name in one process are the same mutex. Closing a handle does not release it; a thread that
// ends while owning it leaves it abandoned for the next waiter.
//
// The object lives while any process has a handle open: once the last handle is closed, the next
// Create starts afresh (not owned, nothing abandoned).
//
// Implementation: a priority-inheritance futex in a small shared file mapping. The kernel records
// the owner's thread id in the futex word and hands the lock to a waiter when the owner dies, and
// a waiter that finds the word naming a thread that no longer exists takes it over; a recursion
// count beside the word, left non-zero by an owner that never released, is what tells the next
// owner that the mutex was abandoned. Only integers are shared, never pointers, so another user
// of a machine-wide object can hold or disturb it (or, by shrinking its file, make the processes
// that use it fault), but cannot make this process write through memory it controls, which a
// process-shared robust pthread mutex would allow. A dead owner's
// thread id that the system has already given to a new thread before anyone waited makes the
// next waiter wait for that new thread instead.
//
// Threads: every member may be called from any thread, concurrently. Errors come back as values.
class NamedMutex {
 public:
  // Creates the mutex, not owned, or opens the existing one of that name. Errors:
  // kErrorInvalidParameter (empty name), kErrorInvalidHandle (the name is another kind of
  // object), kErrorAccessDenied, kErrorPathNotFound (namespace folder unusable).
  static Result<std::unique_ptr<NamedMutex>> Create(std::string_view name);
  // Opens the mutex only if some process has it open; kErrorFileNotFound otherwise.
  static Result<std::unique_ptr<NamedMutex>> OpenExisting(std::string_view name);

  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Waits up to `timeout` (kWaitForever: without limit) until the calling thread owns the mutex.
  MutexWait Wait(Timeout timeout);
  // Gives up one level of ownership. kErrorNotOwner when the calling thread does not own it.
  Status Release();

  // Whether Create made a new object rather than opening one that existed.
  bool created_new() const { return created_new_; }

 private:
  NamedMutex(std::unique_ptr<SharedBlock> block, bool created_new);

  std::unique_ptr<SharedBlock> block_;
  bool created_new_ = false;
};

}  // namespace platform::sync
