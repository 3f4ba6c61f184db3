#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::office {

class CommandBars;
class Document;

// The word processor as its add-ins see it.
//
// Threads: the host's GUI thread only, as every object of the office contract. Errors come back
// as result codes: E_POINTER for a null out parameter; an out parameter is empty on failure.
class Application : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("9E7543D3-4FC0-4689-AA10-4AD6AFAABC4D");

  // The collection of the application's command bars (menus and context menus by name).
  virtual com::HRESULT GetCommandBars(com::ComPtr<CommandBars>* bars) = 0;
  // The document that has the focus; S_FALSE and an empty pointer when no document is open.
  virtual com::HRESULT GetActiveDocument(com::ComPtr<Document>* document) = 0;
};

}  // namespace platform::office
