#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// The reference count of the page wrappers. Unlike platform::com::Object it refuses misuse
// loudly: a count that would wrap and a Release without a reference both throw, because a
// wrapper that is used after its last Release would otherwise reach into a freed page object.
// Objects are made with `new`, start at 0 and delete themselves on the last Release.
//
// Threads: AddRef and Release may be called from any thread (the count is atomic); everything a
// derived class adds is its own business.
class cUnknown {
 public:
  // AddRef on a count that has every bit set.
  class xReferenceOverflow : public std::exception {
   public:
    const char* what() const noexcept override { return "reference count overflow"; }
  };
  // Release on a count of 0.
  class xUnreferenced : public std::exception {
   public:
    const char* what() const noexcept override { return "release without a reference"; }
  };

  cUnknown() = default;
  cUnknown(const cUnknown&) = delete;
  cUnknown& operator=(const cUnknown&) = delete;

  // Answers only the root interface (with this object, after AddRef); E_NOINTERFACE otherwise.
  virtual platform::com::HRESULT QueryInterface(const platform::com::Guid& iid, void** out);
  // The new count. Throws xReferenceOverflow instead of wrapping.
  virtual std::uint32_t AddRef();
  // The new count. Throws xUnreferenced at 0. The last Release sets the count back to 1 before
  // deleting the object, so that a destructor taking and dropping a reference of its own does
  // not delete it twice; whatever the deletion throws is swallowed and 0 is answered.
  virtual std::uint32_t Release();
  virtual std::uint32_t RefCount() const;

 protected:
  // A count other than 0 to start with, for a derived object whose creator already holds
  // references (and for tests of the count's limits).
  explicit cUnknown(std::uint32_t initial_count) : refs_(initial_count) {}
  virtual ~cUnknown() = default;

 private:
  std::atomic<std::uint32_t> refs_{0};
};
