#pragma once

#include <cstdint>

#include "platform/browser/band/band_info.h"
#include "platform/browser/browser_types.h"
#include "platform/com/unknown.h"

namespace platform::browser::band {

// An object that has a window: a band answers its own window, a band site the host window the
// band lives in. Threads: the window's (GUI) thread only, like every band interface.
class OleWindow : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("1B2029C8-921E-4056-B436-811C015A3AC4");

  // E_INVALIDARG for a null `window`; E_FAIL while there is no window.
  virtual com::HRESULT GetWindow(WindowHandle* window) = 0;
  virtual com::HRESULT ContextSensitiveHelp(bool enter) = 0;
};

// A window that the host shows and hides inside its frame.
class DockingWindow : public OleWindow {
 public:
  using Parent = OleWindow;
  static constexpr com::Guid kIid = com::MakeGuid("4251F3B9-CAE4-410F-9756-B4C8EBB4DFBE");

  // Shows or hides the window; it is not destroyed either way.
  virtual com::HRESULT ShowDW(bool show) = 0;
  // The host no longer shows the band (it is still alive and may be shown again). `reserved` is 0.
  virtual com::HRESULT CloseDW(std::uint32_t reserved) = 0;
  // Bands of a band container answer E_NOTIMPL: the container decides their border.
  virtual com::HRESULT ResizeBorderDW() = 0;
};

// A band of the browser's band container: the host creates it by CLSID, gives it a site
// (ObjectWithSite), asks its size and flags (GetBandInfo) whenever it lays the container out and
// whenever the band reports through its site's CommandTarget that its size changed, and takes its
// window (GetWindow) into the container.
class DeskBand : public DockingWindow {
 public:
  using Parent = DockingWindow;
  static constexpr com::Guid kIid = com::MakeGuid("79C27D0B-BC41-4BEF-AC0E-02BABA343833");

  // `band_id` is the host's number for this band (the band hands it back in its size-changed
  // Exec). E_INVALIDARG for a null `info`.
  virtual com::HRESULT GetBandInfo(std::uint32_t band_id, BandViewMode mode, BandInfo* info) = 0;
};

}  // namespace platform::browser::band
