#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

// The root of every interface. An interface is an abstract class deriving from Unknown (or from
// another interface, naming it as `using Parent = ThatInterface;` so that QueryInterface answers
// it too) with its identity as `static constexpr Guid kIid`.
//
// Reference counting: AddRef and Release answer the new count (for diagnostics only; never base a
// decision on it). A pointer handed out by QueryInterface or a factory carries one reference that
// the receiver releases. QueryInterface sets *out to null and answers E_NOINTERFACE for an
// interface the object does not have, E_POINTER when `out` is null. Whether an object may be
// called from several threads is the object's own contract; the reference count always may.
class Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("00000000-0000-0000-C000-000000000046");

  virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  // Only Release destroys an object; the destructor is virtual so that the object that
  // implements the interfaces is destroyed whole.
  virtual ~Unknown() = default;
};

}  // namespace platform::com
