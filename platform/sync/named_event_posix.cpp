#include <atomic>
#include <cerrno>

#include "platform/sync/futex.h"
#include "platform/sync/named_event.h"
#include "platform/sync/shared_block.h"

namespace platform::sync {
namespace {

// `generation` advances on every Set and Pulse and is the futex word waiters sleep on; a waiter
// that read it before an advance is released by that advance. `signalled` is the event's state.
struct EventState {
  std::uint32_t generation;
  std::uint32_t signalled;
};
static_assert(sizeof(EventState) <= SharedBlock::kPayloadSize);

EventState& StateOf(const SharedBlock& block) {
  return *static_cast<EventState*>(block.payload());
}

std::atomic_ref<std::uint32_t> Generation(EventState& state) {
  return std::atomic_ref<std::uint32_t>(state.generation);
}
std::atomic_ref<std::uint32_t> Signalled(EventState& state) {
  return std::atomic_ref<std::uint32_t>(state.signalled);
}

void Advance(EventState& state) {
  Generation(state).fetch_add(1);
  FutexWakeAll(&state.generation);
}

}  // namespace

NamedEvent::NamedEvent(std::unique_ptr<SharedBlock> block) : block_(std::move(block)) {}

NamedEvent::~NamedEvent() = default;

Result<std::unique_ptr<NamedEvent>> NamedEvent::Create(std::string_view name) {
  Result<std::unique_ptr<SharedBlock>> block =
      SharedBlock::Open(name, ObjectKind::kEvent, OpenMode::kCreateOrOpen);
  if (!block.ok()) return block.status();
  return std::unique_ptr<NamedEvent>(new NamedEvent(std::move(*block)));
}

void NamedEvent::Set() {
  EventState& state = StateOf(*block_);
  Signalled(state).store(1);
  Advance(state);
}

void NamedEvent::Reset() {
  Signalled(StateOf(*block_)).store(0);
}

void NamedEvent::Pulse() {
  EventState& state = StateOf(*block_);
  Signalled(state).store(0);
  Advance(state);
}

EventWait NamedEvent::Wait(Timeout timeout) {
  EventState& state = StateOf(*block_);
  const std::optional<timespec> deadline = DeadlineAfter(timeout);
  while (true) {
    // The generation first: a Set or Pulse after this read is seen either way.
    const std::uint32_t generation = Generation(state).load();
    if (Signalled(state).load() != 0) return EventWait::kSignalled;
    const int error = FutexWait(&state.generation, generation, deadline);
    if (Generation(state).load() != generation) return EventWait::kSignalled;
    if (error == ETIMEDOUT) return EventWait::kTimedOut;
    if (error != 0 && error != EINTR && error != EAGAIN) return EventWait::kFailed;
  }
}

}  // namespace platform::sync
