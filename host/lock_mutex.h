#pragma once

#include "platform/sync/named_mutex.h"
#include "platform/sync/wait.h"

// Scoped ownership of a named mutex for the length of a block. Construction waits on the mutex
// for `timeout`; the object owns the mutex only when that wait ended normally (acquired), and
// its destruction releases exactly what it owns.
//
// A wait that reports the mutex abandoned (its previous owner died holding it) leaves this
// object owning nothing, yet the wait made the calling thread the mutex's owner; the constructor
// releases that ownership again at once, so that the mutex is not held for ever by a thread that
// will never release it. The guarded block then runs without the lock, as after a time-out.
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
