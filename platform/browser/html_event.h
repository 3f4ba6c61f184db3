#pragma once

#include <cstdint>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::browser {

class HtmlElement;

// One input event of a page as a sink sees it. Everything in it was captured when the event
// happened: the source element is a snapshot (tag name, id, attributes and the chain of parents
// up to HTML) that answers without asking the page again, so a sink may walk it anywhere, even
// where document calls are not allowed. A snapshot element has no click subscriptions
// (AttachEvent answers E_NOTIMPL).
class HtmlEventObject : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("5A895779-E2A8-46B5-964A-DCE2EF9A62C5");

  // "mousedown", "mousemove", "click".
  virtual com::HRESULT GetType(std::string* type) = 0;
  // A mouse_button bit set (browser_types.h).
  virtual com::HRESULT GetButton(std::int32_t* button) = 0;
  // *element is null (S_FALSE) when the event had no element.
  virtual com::HRESULT GetSrcElement(com::ComPtr<HtmlElement>* element) = 0;
  // The modifier keys held by the input that caused the event.
  virtual com::HRESULT GetCtrlKey(bool* down) = 0;
  virtual com::HRESULT GetShiftKey(bool* down) = 0;
};

// A sink of document, window or element events. `dispid` is one of dispid:: (browser_types.h);
// `event` is never null. The answer is the sink's own business (the browser ignores it).
// Called on the GUI thread, normally from the event loop, where the sink may make document
// calls. One exception keeps the order of events: a mouse-down still waiting when the page asks
// for a new window is delivered just before that NewWindow2, inside the engine's request, where
// document calls fail (E_FAIL); the event object itself always answers.
class HtmlEventSink : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("E61376F1-81D9-4B6E-81B0-E07B10A45855");

  virtual com::HRESULT Invoke(std::int32_t dispid, HtmlEventObject* event) = 0;
};

}  // namespace platform::browser
