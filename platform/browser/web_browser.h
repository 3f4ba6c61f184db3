#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/browser/browser_types.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::browser {

class HtmlDocument;
class WebBrowserEvents;

// The browser of one window, or of one frame inside a page (see WebBrowserEvents).
//
// Threads: the browser's GUI thread only. Errors come back as result codes: E_POINTER for a null
// out parameter, E_FAIL when the engine did not answer, E_NOTIMPL for operations a frame object
// does not offer (Navigate, Advise, bars, status text, Quit). Nothing is thrown.
class WebBrowser : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("B73663E2-1207-44F4-B847-3E1D593BA252");

  // Starts a navigation and returns. `target_frame` is "" (this window) or "_blank": a new
  // window, for which NewWindow2 is raised first; the window opens only if no sink cancels it.
  // Any other target is E_INVALIDARG.
  virtual com::HRESULT Navigate(std::string_view url, std::string_view target_frame) = 0;
  // The committed address of the top-level page ("" before the first commit).
  virtual com::HRESULT GetLocationURL(std::string* url) = 0;
  // The current document; *document is null (and S_FALSE) while there is none.
  virtual com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) = 0;
  virtual com::HRESULT GetReadyState(ReadyState* state) = 0;
  virtual com::HRESULT GetHwnd(WindowHandle* window) = 0;
  // Shown in the window's status line until the next text; "" clears it. Hovering a link also
  // sets it (to the link's address, "" on leaving).
  virtual com::HRESULT PutStatusText(std::string_view text) = 0;
  virtual com::HRESULT GetStatusText(std::string* text) = 0;
  // Shows or hides the band with class `clsid` in this window (through the host's band
  // container).
  virtual com::HRESULT ShowBrowserBar(const com::Guid& clsid, BarVisibility visibility) = 0;
  // Raises OnQuit, then closes the window's page. The object stays valid; later calls fail.
  virtual com::HRESULT Quit() = 0;

  // Connects a sink; the browser holds a reference to it until Unadvise with the cookie (never 0)
  // or until the browser is destroyed.
  virtual com::HRESULT Advise(WebBrowserEvents* sink, std::uint32_t* cookie) = 0;
  virtual com::HRESULT Unadvise(std::uint32_t cookie) = 0;
};

}  // namespace platform::browser
