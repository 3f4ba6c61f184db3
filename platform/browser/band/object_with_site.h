#pragma once

#include "platform/com/unknown.h"

namespace platform::browser::band {

// An object the host attaches to itself: bands get their band site, helper objects the window's
// WebBrowser. The object keeps what it needs of the site (with references of its own) until the
// next SetSite; SetSite(nullptr) at teardown tells it to drop them all.
class ObjectWithSite : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("CEB03BC9-26A4-46C4-B775-2D8772A8BE23");

  // A failure tells the host that the object cannot work at this site; the host then drops it.
  virtual com::HRESULT SetSite(com::Unknown* site) = 0;
  // The last site as interface `iid`; *out is null and E_FAIL without a site.
  virtual com::HRESULT GetSite(const com::Guid& iid, void** out) = 0;
};

}  // namespace platform::browser::band
