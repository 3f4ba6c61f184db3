#pragma once

#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::browser {

class HtmlEventSink;

// An element of a document. A live element answers from the page at each call; a snapshot (from
// an event object) answers what it captured.
//
// Threads: GUI thread. Errors: E_POINTER for null out parameters, E_FAIL when the page did not
// answer or the element is gone, E_ACCESSDENIED for an element of a frame whose content this
// process may not reach.
class HtmlElement : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("291B803E-163A-482D-BCEE-5C9B0FE7F621");

  // Upper case, as the document model reports HTML tags ("A", "BODY").
  virtual com::HRESULT GetTagName(std::string* tag) = 0;
  // *parent is null (S_FALSE) at the root element.
  virtual com::HRESULT GetParentElement(com::ComPtr<HtmlElement>* parent) = 0;
  // S_FALSE with "" when the attribute is absent. Names compare without case.
  virtual com::HRESULT GetAttribute(std::string_view name, std::string* value) = 0;
  virtual com::HRESULT GetId(std::string* id) = 0;
  // Subscribes `sink` to "onclick" (the only event name offered; others give *attached false).
  // The element holds a reference to the sink until DetachEvent with the same sink, or until
  // its document goes.
  virtual com::HRESULT AttachEvent(std::string_view event_name, HtmlEventSink* sink,
                                   bool* attached) = 0;
  virtual com::HRESULT DetachEvent(std::string_view event_name, HtmlEventSink* sink) = 0;
};

}  // namespace platform::browser
