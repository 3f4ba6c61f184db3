#include "popup/page_event_handlers.h"

#include <string>

#include "platform/browser/browser_types.h"
#include "platform/browser/html_element.h"
#include "popup/popup_blocker_ui.h"

namespace com = platform::com;
namespace browser = platform::browser;

namespace {

// Tag names are upper case from the document model, but a page's own XHTML elements need not be.
void UpperCaseAscii(std::string* text) {
  for (char& c : *text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool OpensWindowsLegitimately(const std::string& tag) {
  return tag == "A" || tag == "AREA" || tag == "INPUT" || tag == "IMG";
}

// Whether the element, or one of its parents below BODY, is one the user may click to open a
// window. An element that cannot be read ends the walk with "no".
bool InsideActiveElement(com::ComPtr<browser::HtmlElement> element) {
  while (element) {
    std::string tag;
    if (com::Failed(element->GetTagName(&tag))) return false;
    UpperCaseAscii(&tag);
    if (tag == "BODY") return false;
    if (OpensWindowsLegitimately(tag)) return true;
    com::ComPtr<browser::HtmlElement> parent;
    if (com::Failed(element->GetParentElement(&parent))) return false;
    element = std::move(parent);
  }
  return false;
}

}  // namespace

com::HRESULT CDocEventHandler::Invoke(std::int32_t dispid, browser::HtmlEventObject* event) {
  if (!event) return com::E_INVALIDARG;
  if (dispid == browser::dispid::kMouseMove) {
    if (input_->ui) input_->ui->PointerMovedOverPage();
    return DISP_E_MEMBERNOTFOUND;
  }
  if (dispid == browser::dispid::kMouseDown) return OnMouseDown(*event);
  return DISP_E_MEMBERNOTFOUND;
}

com::HRESULT CDocEventHandler::OnMouseDown(browser::HtmlEventObject& event) {
  std::int32_t button = browser::mouse_button::kNone;
  if (com::Succeeded(event.GetButton(&button)) && button == browser::mouse_button::kNone) {
    input_->UserAction = false;
    return com::S_OK;
  }
  com::ComPtr<browser::HtmlElement> source;
  if (com::Failed(event.GetSrcElement(&source)) || !source) return DISP_E_MEMBERNOTFOUND;
  if (InsideActiveElement(std::move(source))) input_->UserAction = true;
  return DISP_E_MEMBERNOTFOUND;
}

com::HRESULT CWindowEventHandler::Invoke(std::int32_t /*dispid*/, browser::HtmlEventObject* event) {
  return event ? DISP_E_MEMBERNOTFOUND : com::E_INVALIDARG;
}
