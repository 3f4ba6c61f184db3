#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::browser {

class HtmlDocument;
class HtmlElement;
class HtmlEventSink;
class TextRange;

// The window of a document. Its sinks receive the window's mouse events (the same mouse-down
// and mouse-move as the document's).
class HtmlWindow : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("29E61454-DECA-4041-AC03-90B9FC357986");

  virtual com::HRESULT GetDocument(com::ComPtr<HtmlDocument>* document) = 0;
  virtual com::HRESULT Advise(HtmlEventSink* sink, std::uint32_t* cookie) = 0;
  virtual com::HRESULT Unadvise(std::uint32_t cookie) = 0;
};

// The document shown in one frame (each frame has its own). A document object belongs to one
// load: after its frame navigates, calls on it fail with E_FAIL and its sinks hear nothing more.
//
// Threads: GUI thread. Errors: E_POINTER for null out parameters, E_FAIL when the page did not
// answer in time or the document is gone, E_ACCESSDENIED for the content of a frame this process
// may not reach (events still arrive from such frames).
class HtmlDocument : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("60E23AB9-0731-4556-BF33-B1CAF508DC96");

  virtual com::HRESULT GetURL(std::string* url) = 0;
  virtual com::HRESULT GetTitle(std::string* title) = 0;
  // The description of the shown content type (mime_type.h): "HTML Document", "XML Document",
  // "RSS File", "RDF File", "ATOM File", ...
  virtual com::HRESULT GetMimeType(std::string* description) = 0;
  virtual com::HRESULT GetBody(com::ComPtr<HtmlElement>* body) = 0;
  // A range over the whole body text.
  virtual com::HRESULT CreateTextRange(com::ComPtr<TextRange>* range) = 0;
  // A range of the current selection; collapsed at the start of the text when nothing is
  // selected.
  virtual com::HRESULT GetSelection(com::ComPtr<TextRange>* range) = 0;
  virtual com::HRESULT EmptySelection() = 0;
  // Every element in document order.
  virtual com::HRESULT GetAll(std::vector<com::ComPtr<HtmlElement>>* elements) = 0;
  // S_OK with a null *element when no element has that id.
  virtual com::HRESULT GetElementById(std::string_view id, com::ComPtr<HtmlElement>* element) = 0;
  virtual com::HRESULT GetParentWindow(com::ComPtr<HtmlWindow>* window) = 0;
  // Mouse-down and mouse-move of this document reach `sink` (HtmlEventSink::Invoke) until
  // Unadvise; the document holds a reference to the sink meanwhile. Cookies are never 0.
  virtual com::HRESULT Advise(HtmlEventSink* sink, std::uint32_t* cookie) = 0;
  virtual com::HRESULT Unadvise(std::uint32_t cookie) = 0;
};

}  // namespace platform::browser
