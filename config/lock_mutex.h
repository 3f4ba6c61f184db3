#pragma once

#include "platform/sync/named_mutex.h"
#include "platform/sync/wait.h"

// Scoped ownership of a named mutex for the length of a block. Construction waits on the mutex
// for `timeout`; the object owns the mutex when that wait gave it to the calling thread, and its
// destruction releases exactly what it owns.
//
// A mutex whose previous owner died holding it (a wait that reports it abandoned) is owned like
// any other: everything these mutexes guard is rewritten whole (atomically replaced files, single
// registry transactions), so a dead owner cannot have left it half-changed, while running the
// block without the lock would let a third writer overlap it and one of the two saves lose the
// other's change. Only a time-out or a failed wait leaves the object owning nothing, and the
// block then runs without the lock.
//
// A null mutex gives an object that owns nothing. The mutex is not owned by this object and
// must outlive it. One thread: the one that constructs the object destroys it (mutex ownership
// is per thread).
class CLockMutex {
 public:
  CLockMutex(platform::sync::NamedMutex* mutex, platform::sync::Timeout timeout);
  virtual ~CLockMutex();
  CLockMutex(const CLockMutex&) = delete;
  CLockMutex& operator=(const CLockMutex&) = delete;

  bool owns() const { return owns_; }

 private:
  platform::sync::NamedMutex* mutex_ = nullptr;
  bool owns_ = false;
};
