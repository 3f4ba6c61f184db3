#include "host/lock_mutex.h"

using platform::sync::MutexWait;

CLockMutex::CLockMutex(platform::sync::NamedMutex* mutex, platform::sync::Timeout timeout)
    : mutex_(mutex) {
  if (mutex_ == nullptr) return;
  const MutexWait result = mutex_->Wait(timeout);
  owns_ = result == MutexWait::kAcquired;
  // The wait made this thread the owner, but nothing here will ever release it.
  if (result == MutexWait::kAbandoned) (void)mutex_->Release();
}

CLockMutex::~CLockMutex() {
  if (owns_) (void)mutex_->Release();
}
