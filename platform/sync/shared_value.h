#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/result.h"

namespace platform::sync {

class SharedBlock;

// One 64-bit value shared by every process that opens the same name: the counterpart of a
// variable in a module's shared data section. It starts at 0 and lives while any process has it
// open; once the last handle is closed the next Create starts again at 0, as a data section does
// when the last process unloads the module. Naming as for NamedMutex ("Global\" is machine-wide).
//
// Reads and writes are atomic and sequentially consistent across processes. Callers that keep a
// non-integer value (a date-time, say) store its bit pattern.
//
// Threads: every member may be called from any thread, concurrently.
class SharedValue {
 public:
  // Creates or opens the value. Errors as NamedMutex::Create.
  static Result<std::unique_ptr<SharedValue>> Create(std::string_view name);

  ~SharedValue();
  SharedValue(const SharedValue&) = delete;
  SharedValue& operator=(const SharedValue&) = delete;

  std::uint64_t Load() const;
  void Store(std::uint64_t value);
  // Stores `desired` if the value is `expected`; otherwise puts the current value in `expected`.
  bool CompareExchange(std::uint64_t& expected, std::uint64_t desired);

 private:
  explicit SharedValue(std::unique_ptr<SharedBlock> block);

  std::unique_ptr<SharedBlock> block_;
};

}  // namespace platform::sync
