/*
 * Waits once at construction and remembers whether that gave ownership, so that destruction
 * releases only a mutex it holds.
 */
#include "config/lock_mutex.h"

using platform::sync::MutexWait;

CLockMutex::CLockMutex(platform::sync::NamedMutex* mutex, platform::sync::Timeout timeout)
    : mutex_(mutex) {
  if (mutex_ == nullptr) return;
  const MutexWait result = mutex_->Wait(timeout);
  owns_ = result == MutexWait::kAcquired || result == MutexWait::kAbandoned;
}

CLockMutex::~CLockMutex() {
  if (owns_) (void)mutex_->Release();
}
