#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

// The interfaces and classes of the modules built for the com tests.
namespace com_test {

using platform::com::Guid;
using platform::com::HRESULT;
using platform::com::MakeGuid;

class ITestAdder : public platform::com::Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("3F0C9A52-7B1E-4D7A-9A43-0C5E2B7D1A01");
  virtual HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) = 0;
};

// A second interface of the same object, to see identity survive the module boundary.
class ITestCounter : public platform::com::Unknown {
 public:
  static constexpr Guid kIid = MakeGuid("3F0C9A52-7B1E-4D7A-9A43-0C5E2B7D1A02");
  // How many objects of the module are alive now (its lock count's object count).
  virtual std::int32_t LiveObjects() = 0;
};

inline constexpr Guid kTestAdderClsid = MakeGuid("3F0C9A52-7B1E-4D7A-9A43-0C5E2B7D1A10");
// Served by the module that lacks an entry point.
inline constexpr Guid kPartialClsid = MakeGuid("3F0C9A52-7B1E-4D7A-9A43-0C5E2B7D1A11");

}  // namespace com_test
