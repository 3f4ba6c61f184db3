#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/com/module_lock_count.h"
#include "platform/com/unknown.h"

namespace platform::com {

namespace object_detail {

template <class I>
concept HasParent = requires {
  typename I::Parent;
};

// Finds `iid` in interface I or the chain of interfaces it derives from; `self` is the object
// already converted to I, so every answer is the same subobject whatever name it is asked by.
template <class I>
void* FindInChain(I* self, const Guid& iid) {
  if (iid == I::kIid) return self;
  if constexpr (HasParent<I>) {
    return FindInChain<typename I::Parent>(self, iid);
  } else {
    return nullptr;
  }
}

template <class First, class... Rest>
struct FirstOf {
  using Type = First;
};

}  // namespace object_detail

// The implementation of Unknown for a class that implements `Interfaces`:
//
//   class Search : public Object<ISearch, IPersist> {
//    public:
//     explicit Search(ModuleLockCount& module) : Object(module) {}
//     ...
//   };
//
// QueryInterface answers Unknown and each listed interface with its parents; the Unknown
// pointer (the object's identity, which clients compare) is always that of the first
// interface. The count starts at zero: the creator takes the first reference (MakeObject below,
// or a QueryInterface). The object deletes itself on the last Release, so it must be created
// with `new`. Constructed with a ModuleLockCount, it counts as alive in that module from
// construction to destruction. AddRef, Release and QueryInterface may be called from any
// thread.
template <class... Interfaces>
class Object : public Interfaces... {
  static_assert(sizeof...(Interfaces) > 0, "an object implements at least one interface");
  static_assert(((Interfaces::kIid != Unknown::kIid) && ...),
                "each interface declares its own kIid");

 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = Find(iid);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  // A Release without a reference left is ignored instead of wrapping the count around. At zero
  // the count is set back to one before the object is deleted, so that a destructor that takes
  // and drops a reference to its own object does not delete it a second time.
  std::uint32_t Release() override {
    std::uint32_t current = refs_.load(std::memory_order_relaxed);
    do {
      if (current == 0) return 0;
    } while (!refs_.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel));
    if (current - 1 != 0) return current - 1;
    refs_.store(1, std::memory_order_relaxed);
    delete this;
    return 0;
  }

 protected:
  Object() = default;
  explicit Object(ModuleLockCount& module) : module_(&module) { module_->ObjectCreated(); }
  ~Object() override {
    if (module_) module_->ObjectDestroyed();
  }

 private:
  using Identity = typename object_detail::FirstOf<Interfaces...>::Type;

  void* Find(const Guid& iid) {
    if (iid == Unknown::kIid) return static_cast<Unknown*>(static_cast<Identity*>(this));
    void* found = nullptr;
    ((found = found ? found : object_detail::FindInChain<Interfaces>(this, iid)), ...);
    return found;
  }

  std::atomic<std::uint32_t> refs_{0};
  ModuleLockCount* module_ = nullptr;
};

// Creates an object of class T and takes its first reference.
template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
  return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform::com
