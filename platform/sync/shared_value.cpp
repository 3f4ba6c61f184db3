/*
 * Keeps a 64-bit integer at the start of a SharedBlock's payload and works on it in place with
 * atomic operations, so no lock is taken to read or change it. The handle owns its block, which
 * keeps the object alive.
 */
#include "platform/sync/shared_value.h"

#include <atomic>

#include "platform/sync/shared_block.h"

namespace platform::sync {
namespace {

std::atomic_ref<std::uint64_t> ValueOf(const SharedBlock& block) {
  return std::atomic_ref<std::uint64_t>(*static_cast<std::uint64_t*>(block.payload()));
}

}  // namespace

SharedValue::SharedValue(std::unique_ptr<SharedBlock> block) : block_(std::move(block)) {}

SharedValue::~SharedValue() = default;

Result<std::unique_ptr<SharedValue>> SharedValue::Create(std::string_view name) {
  Result<std::unique_ptr<SharedBlock>> block =
      SharedBlock::Open(name, ObjectKind::kValue, OpenMode::kCreateOrOpen);
  if (!block.ok()) return block.status();
  return std::unique_ptr<SharedValue>(new SharedValue(std::move(*block)));
}

std::uint64_t SharedValue::Load() const {
  return ValueOf(*block_).load();
}

void SharedValue::Store(std::uint64_t value) {
  ValueOf(*block_).store(value);
}

// The strong form never fails spuriously, so false means the value really differed from
// `expected`.
bool SharedValue::CompareExchange(std::uint64_t& expected, std::uint64_t desired) {
  return ValueOf(*block_).compare_exchange_strong(expected, desired);
}

}  // namespace platform::sync
