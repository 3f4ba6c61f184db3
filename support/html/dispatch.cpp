#include "support/html/dispatch.h"

#include "platform/com/unknown.h"
#include "support/html/unknown.h"

namespace com = platform::com;

com::HRESULT cDispatch::QueryInterface(const com::Guid& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (iid != kIid && iid != com::Unknown::kIid) return com::E_NOINTERFACE;
  AddRef();
  *out = static_cast<platform::browser::HtmlEventSink*>(this);
  return com::S_OK;
}

std::uint32_t cDispatch::AddRef() {
  try {
    return counted_.AddRef();
  } catch (const cUnknown::xReferenceOverflow&) {
    return counted_.RefCount();
  }
}

std::uint32_t cDispatch::Release() {
  try {
    return counted_.Release();
  } catch (const cUnknown::xUnreferenced&) {
    return 0;
  }
}

com::HRESULT cDispatch::Invoke(std::int32_t dispid, platform::browser::HtmlEventObject* event) {
  (void)dispid;
  (void)event;
  return com::S_OK;
}

com::HRESULT cDispatch::GetTypeInfoCount(unsigned* count) const {
  if (count == nullptr) return com::E_INVALIDARG;
  *count = 0;
  return com::S_OK;
}
