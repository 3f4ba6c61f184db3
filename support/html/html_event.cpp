#include "support/html/html_event.h"

#include <utility>

#include "support/html/html_object.h"

cHtmlEvent::cHtmlEvent(std::string name, cHtmlObject* source)
    : cDispatch(static_cast<cUnknown&>(*this)), name_(std::move(name)), source_(source) {}

platform::com::HRESULT cHtmlEvent::Invoke(std::int32_t dispid,
                                          platform::browser::HtmlEventObject* event) {
  (void)dispid;
  if (source_ == nullptr) return platform::com::S_OK;
  // The source may detach (and release this listener's last wrapper-side reference) while it
  // handles the event; the browser's own reference keeps this object alive meanwhile.
  browser_event_ = event;
  source_->OnEvent(*this);
  browser_event_ = nullptr;
  return platform::com::S_OK;
}
