#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::office {

class DocumentWindow;
class Selection;

// An open document of the word processor. Threads and errors as Application (application.h);
// after the document is closed every call answers E_FAIL.
class Document : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("4B9A4EE9-AFB2-4E11-A67A-181B51CBDEA3");

  // The window that shows the document and holds its selection.
  virtual com::HRESULT GetActiveWindow(com::ComPtr<DocumentWindow>* window) = 0;
};

// The window of a document.
class DocumentWindow : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("DB5F9E7D-DD2B-4787-B573-A2463B9883A2");

  virtual com::HRESULT GetSelection(com::ComPtr<Selection>* selection) = 0;
};

// The selection of a window, read when asked (it follows the window's later changes).
class Selection : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("749E4E6B-C562-4ABE-A260-03F9CA9AC9FB");

  // The selected text in UTF-8, "" for an empty selection. The host's own marks come through as
  // control bytes: a paragraph end as "\r", a table-cell end as "\a" (byte 7); a line break
  // inside a paragraph as "\v".
  virtual com::HRESULT GetText(std::string* text) = 0;
};

}  // namespace platform::office
