#pragma once

#include <cstdint>
#include <memory>

#include "platform/browser/html_event.h"
#include "platform/com/object.h"
#include "popup/page_input.h"

// The sink on a document's events. A mouse-down on, or inside, a link (A), an image map area
// (AREA), a form input (INPUT) or an image (IMG) marks a user action; the walk up the parents
// stops at BODY. A mouse-down that reports no button clears the mark; any other mouse-down
// leaves it as it was. Mouse moves are handed to the blocker's UI.
//
// Answers: E_INVALIDARG without an event object; S_OK only for the no-button mouse-down that
// cleared the mark; DISP_E_MEMBERNOTFOUND for everything else. The connection point holds the
// only lasting reference, so unadvising destroys the sink. Browser window thread only.
class CDocEventHandler : public platform::com::Object<platform::browser::HtmlEventSink> {
 public:
  explicit CDocEventHandler(std::shared_ptr<PageInput> input) : input_(std::move(input)) {}

  platform::com::HRESULT Invoke(std::int32_t dispid,
                                platform::browser::HtmlEventObject* event) override;

 private:
  platform::com::HRESULT OnMouseDown(platform::browser::HtmlEventObject& event);

  std::shared_ptr<PageInput> input_;
};

// The sink on a document's window. It keeps the window's event connection held (as the document
// sink does for the document) and reacts to nothing: every event changes nothing and is answered
// DISP_E_MEMBERNOTFOUND (E_INVALIDARG without an event object).
class CWindowEventHandler : public platform::com::Object<platform::browser::HtmlEventSink> {
 public:
  platform::com::HRESULT Invoke(std::int32_t dispid,
                                platform::browser::HtmlEventObject* event) override;
};

// The answer of a sink to an event it does not handle.
inline constexpr platform::com::HRESULT DISP_E_MEMBERNOTFOUND =
    static_cast<platform::com::HRESULT>(0x80020003);
