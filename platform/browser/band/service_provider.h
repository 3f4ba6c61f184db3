#pragma once

#include "platform/com/unknown.h"

namespace platform::browser::band {

// The service of a band site that answers the WebBrowser of the site's window.
inline constexpr com::Guid kWebBrowserAppService =
    com::MakeGuid("2094FA20-B910-45E0-AA2F-409A7EF470C2");

// Services by identifier: unlike QueryInterface, the object answering may be another one than
// the provider (the band site hands out its window's browser).
class ServiceProvider : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("A6963450-BF19-4D49-90BF-A9DD2BA8493B");

  // The service's object as interface `iid`, with one reference for the caller; *out null and
  // E_NOINTERFACE for a service the provider does not have (or not as `iid`), E_POINTER for a
  // null `out`.
  virtual com::HRESULT QueryService(const com::Guid& service, const com::Guid& iid, void** out) = 0;
};

}  // namespace platform::browser::band
