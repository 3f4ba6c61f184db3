#pragma once

#include <atomic>
#include <cstdint>

namespace platform::com {

// What keeps a loaded module in memory: the objects of its classes still alive (class objects
// included) and the server locks its clients hold through ClassFactory::LockServer. A module
// holds exactly one, defined in the module itself (never in the shared platform library, which
// every module shares), and answers DllCanUnloadNow from it. All members may be called from any
// thread.
class ModuleLockCount {
 public:
  ModuleLockCount() = default;
  ModuleLockCount(const ModuleLockCount&) = delete;
  ModuleLockCount& operator=(const ModuleLockCount&) = delete;

  void ObjectCreated() { objects_.fetch_add(1, std::memory_order_relaxed); }
  // Release ordering so that a thread that sees the count reach zero sees the object's
  // destruction finished before the module is unloaded.
  void ObjectDestroyed() { objects_.fetch_sub(1, std::memory_order_acq_rel); }
  void Lock() { locks_.fetch_add(1, std::memory_order_relaxed); }
  // An Unlock without a matching Lock is ignored rather than letting the count go negative,
  // which would let the module unload under a live object.
  void Unlock() {
    std::int32_t current = locks_.load(std::memory_order_relaxed);
    while (current > 0 &&
           !locks_.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel)) {
    }
  }

  std::int32_t objects() const { return objects_.load(std::memory_order_acquire); }
  std::int32_t locks() const { return locks_.load(std::memory_order_acquire); }
  bool CanUnload() const { return objects() == 0 && locks() == 0; }

 private:
  std::atomic<std::int32_t> objects_{0};
  std::atomic<std::int32_t> locks_{0};
};

}  // namespace platform::com
