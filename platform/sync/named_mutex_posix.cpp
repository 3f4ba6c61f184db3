#include <linux/futex.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <thread>

#include "platform/sync/futex.h"
#include "platform/sync/named_mutex.h"
#include "platform/sync/shared_block.h"

namespace platform::sync {
namespace {

// The mutex's state in its shared block. `owner` is the priority-inheritance futex word (the
// owner's thread id and the kernel's flag bits, 0 when free); `depth` is the owner's recursion
// count, written only by the owner. An owner that dies leaves `depth` above 0, which is how the
// next owner knows the mutex was abandoned.
struct MutexState {
  std::uint32_t owner;
  std::uint32_t depth;
};
static_assert(sizeof(MutexState) <= SharedBlock::kPayloadSize);

MutexState& StateOf(const SharedBlock& block) {
  return *static_cast<MutexState*>(block.payload());
}

std::atomic_ref<std::uint32_t> Owner(MutexState& state) {
  return std::atomic_ref<std::uint32_t>(state.owner);
}
std::atomic_ref<std::uint32_t> Depth(MutexState& state) {
  return std::atomic_ref<std::uint32_t>(state.depth);
}

std::uint32_t OwnerThread(std::uint32_t word) {
  return word & FUTEX_TID_MASK;
}

// The kernel answered that the thread named in the word is gone, without waiters to hand the
// lock to. Takes the lock over from that thread, but only while the word still names a thread
// that has ended: another waiter may have taken it over first and be alive.
bool TakeOverFromEndedOwner(MutexState& state, std::uint32_t self) {
  std::uint32_t word = Owner(state).load();
  if (OwnerThread(word) == 0 || !ThreadHasEnded(OwnerThread(word))) return false;
  return Owner(state).compare_exchange_strong(word, self);
}

enum class Attempt { kLocked, kTimedOut, kFailed, kRetry, kRetryLater };

Attempt LockOnce(MutexState& state, std::uint32_t self, const std::optional<timespec>& deadline) {
  std::uint32_t expected = 0;
  if (Owner(state).compare_exchange_strong(expected, self)) return Attempt::kLocked;
  switch (FutexLockPi(&state.owner, deadline)) {
    case 0:
      return Attempt::kLocked;
    case ETIMEDOUT:
      return Attempt::kTimedOut;
    case ESRCH:
      return TakeOverFromEndedOwner(state, self) ? Attempt::kLocked : Attempt::kRetryLater;
    case EINTR:
    case EAGAIN:  // the owner is in the middle of ending; the kernel asks to try again
      return Attempt::kRetry;
    default:
      return Attempt::kFailed;
  }
}

}  // namespace

NamedMutex::NamedMutex(std::unique_ptr<SharedBlock> block, bool created_new)
    : block_(std::move(block)), created_new_(created_new) {}

NamedMutex::~NamedMutex() = default;

Result<std::unique_ptr<NamedMutex>> NamedMutex::Create(std::string_view name) {
  Result<std::unique_ptr<SharedBlock>> block =
      SharedBlock::Open(name, ObjectKind::kMutex, OpenMode::kCreateOrOpen);
  if (!block.ok()) return block.status();
  const bool created_new = (*block)->created_new();
  return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(*block), created_new));
}

Result<std::unique_ptr<NamedMutex>> NamedMutex::OpenExisting(std::string_view name) {
  Result<std::unique_ptr<SharedBlock>> block =
      SharedBlock::Open(name, ObjectKind::kMutex, OpenMode::kOpenExisting);
  if (!block.ok()) return block.status();
  return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(*block), false));
}

MutexWait NamedMutex::Wait(Timeout timeout) {
  MutexState& state = StateOf(*block_);
  const std::uint32_t self = CurrentThreadId();
  if (OwnerThread(Owner(state).load()) == self) {
    if (Depth(state).load() == std::numeric_limits<std::uint32_t>::max()) return MutexWait::kFailed;
    Depth(state).fetch_add(1);
    return MutexWait::kAcquired;
  }
  const std::optional<timespec> deadline = DeadlineAfter(timeout);
  while (true) {
    switch (LockOnce(state, self, deadline)) {
      case Attempt::kLocked:
        return Depth(state).exchange(1) == 0 ? MutexWait::kAcquired : MutexWait::kAbandoned;
      case Attempt::kTimedOut:
        return MutexWait::kTimedOut;
      case Attempt::kFailed:
        return MutexWait::kFailed;
      case Attempt::kRetryLater:
        // The owner is gone for the kernel but not yet for /proc (it is still ending), or
        // another waiter took over: give it a moment rather than spin.
        if (DeadlinePassed(deadline)) return MutexWait::kTimedOut;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        break;
      case Attempt::kRetry:
        break;
    }
  }
}

Status NamedMutex::Release() {
  MutexState& state = StateOf(*block_);
  const std::uint32_t self = CurrentThreadId();
  if (OwnerThread(Owner(state).load()) != self) return kErrorNotOwner;
  if (Depth(state).fetch_sub(1) > 1) return Status::Ok();
  std::uint32_t expected = self;
  if (Owner(state).compare_exchange_strong(expected, 0)) return Status::Ok();
  // Waiters are queued in the kernel: it picks the next owner.
  return FutexUnlockPi(&state.owner) == 0 ? Status::Ok() : Status(kErrorGenericFailure);
}

}  // namespace platform::sync
