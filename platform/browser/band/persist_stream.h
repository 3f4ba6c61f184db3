#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/unknown.h"

namespace platform::browser::band {

// State a band may keep through its host. Our host never stores band state; it asks only for the
// class. Bands that keep nothing answer S_FALSE from IsDirty and S_OK from Load and Save.
class PersistStream : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("3994B33C-86C8-4F4A-9C8F-E9351E2BB778");

  virtual com::HRESULT GetClassID(com::Guid* clsid) = 0;
  // S_OK when there are changes since the last Save, S_FALSE otherwise.
  virtual com::HRESULT IsDirty() = 0;
  virtual com::HRESULT Load(std::string_view data) = 0;
  virtual com::HRESULT Save(std::string* data, bool clear_dirty) = 0;
  virtual com::HRESULT GetSizeMax(std::uint64_t* size) = 0;
};

}  // namespace platform::browser::band
