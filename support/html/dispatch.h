#pragma once

#include <cstdint>

#include "platform/browser/html_event.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

class cUnknown;

// The face of a wrapper that the browser calls: an event sink whose count is the count of the
// cUnknown it belongs to. It answers the sink and root interfaces with itself and does nothing
// on Invoke; cHtmlEvent gives Invoke its meaning.
//
// No exception leaves this face: the browser is another module, so a Release the count refuses
// answers 0 instead of throwing into it.
class cDispatch : public platform::browser::HtmlEventSink {
 public:
  explicit cDispatch(cUnknown& counted) : counted_(counted) {}
  cDispatch(const cDispatch&) = delete;
  cDispatch& operator=(const cDispatch&) = delete;

  platform::com::HRESULT QueryInterface(const platform::com::Guid& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  platform::com::HRESULT Invoke(std::int32_t dispid,
                                platform::browser::HtmlEventObject* event) override;

  // The type information of a late-bound caller: there is none.
  platform::com::HRESULT GetTypeInfoCount(unsigned* count) const;
  platform::com::HRESULT GetTypeInfo() const { return platform::com::E_NOTIMPL; }
  platform::com::HRESULT GetIDsOfNames() const { return platform::com::E_NOTIMPL; }

 protected:
  ~cDispatch() override = default;

 private:
  cUnknown& counted_;
};
